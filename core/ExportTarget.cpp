#include "core/ExportTarget.h"

#include "core/DatabaseFiles.h"
#include "core/ImportFileCheck.h"
#include "platform/db/AdoConnection.h"
#include "platform/db/AdoQuery.h"
#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"
#include "platform/db/Schema.h"
#include "platform/shell/ExistingFile.h"

#include <QRegularExpression>

namespace fw {

namespace {

// Names compared as the engine compares them: letters of the ASCII range without regard
// to case, every other character as it is.
bool SameEngineName(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    const QChar x = a[i], y = b[i];
    if (x == y) continue;
    if (x.unicode() >= 0x80 || y.unicode() >= 0x80 || x.toLower() != y.toLower()) return false;
  }
  return true;
}

bool IsReplaced(const QString& table, const QStringList& replaced) {
  for (const QString& name : replaced)
    if (SameEngineName(table, name)) return true;
  return false;
}

// A declared type as the carried table declares it: the target's own text when it is a
// plain type name ("VARCHAR(30)", "DOUBLE"), else the name of the engine's storage class
// for it, so that nothing but a type name reaches the new definition.
QString CarriedType(const QString& declared) {
  static const QRegularExpression plain(
      QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_]*( [A-Za-z_][A-Za-z0-9_]*)*( ?\( ?[+-]?\d+ ?(, ?[+-]?\d+ ?)?\))?$)"));
  if (declared.isEmpty() || plain.match(declared).hasMatch()) return declared;
  switch (TypeAffinity(declared)) {
  case TTypeAffinity::Integer: return QStringLiteral("INTEGER");
  case TTypeAffinity::Text: return QStringLiteral("TEXT");
  case TTypeAffinity::Blob: return QStringLiteral("BLOB");
  case TTypeAffinity::Real: return QStringLiteral("REAL");
  case TTypeAffinity::Numeric: break;
  }
  return QStringLiteral("NUMERIC");
}

struct TCarriedTable {
  QString Name;
  std::vector<TColumnDefinition> Columns;
};

// The real tables of the target's copy other than those replaced, from its schema alone.
std::vector<TCarriedTable> TablesToCarry(const QString& copy, const QStringList& replaced) {
  TADOConnection target;
  OpenChosenFile(target, copy, QString());
  QStringList names;
  {
    TADOQuery listed(&target);
    listed.SetSQL(QStringLiteral("select name from sqlite_master where type = 'table'"));
    listed.Open();
    for (; !listed.Eof(); listed.Next()) names << listed.Fields(0)->AsString();
  }
  std::vector<TCarriedTable> tables;
  for (const QString& name : names) {
    if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) || IsReplaced(name, replaced)) continue;
    const TSchemaObjectKind kind = SchemaObjectKind(target, name);
    if (kind != TSchemaObjectKind::Table && kind != TSchemaObjectKind::TableWithoutRowid) continue;
    tables.push_back({name, TableDefinition(target, name)});
  }
  return tables;
}

} // namespace

bool IsPlainDatabaseTarget(const TExistingFile& target) {
  const qint64 size = target.Size();
  return size >= kSmallestDatabaseFile && size <= kLargestChosenFile &&
         JudgeChosenHeader(target.Head(kSmallestDatabaseFile)) == TChosenHeader::Plain;
}

void OpenFreshDatabase(TADOConnection& connection, const QString& path) {
  connection.SetLoginPrompt(false);
  connection.SetConnectionString(JetConnectionString(path, QStringLiteral("Persist Security Info=False;")));
  connection.Open();
}

TExportTargetTables::TExportTargetTables(const TExistingFile& target) {
  // An empty file holds nothing to keep (the engine takes it for an empty database).
  if (target.Kind() != TExistingFile::TKind::PlainFile || target.Size() == 0) return;
  if (!IsPlainDatabaseTarget(target)) throw NotADatabaseError();
  copy_ = CopyChosenFile(target);
  if (copy_.Header != TChosenHeader::Plain) throw NotADatabaseError();
  TADOConnection judged;
  OpenChosenTarget(judged, copy_.Path);
}

void TExportTargetTables::CarryInto(TADOConnection& out, const QStringList& replaced) const {
  if (copy_.Path.isEmpty()) return;
  const std::vector<TCarriedTable> tables = TablesToCarry(copy_.Path, replaced);
  if (tables.empty()) return;
  const TChosenFileTimeLimit limit(out, kChosenFileCopyTimeLimit);
  TAttachedFile target(out, copy_.Path);
  for (const TCarriedTable& table : tables) {
    QStringList definitions, columns;
    for (const TColumnDefinition& column : table.Columns) {
      definitions << (QuoteIdent(column.Name) + QLatin1Char(' ') + CarriedType(column.DeclaredType)).trimmed();
      columns << QuoteIdent(column.Name);
    }
    const QString name = QuoteIdent(table.Name);
    out.Execute(QStringLiteral("create table %1 (%2)").arg(name, definitions.join(QStringLiteral(", "))));
    // The rows themselves, never through an index the file brought.
    out.Execute(QStringLiteral("insert into %1 (%2) select %2 from %3 not indexed")
                    .arg(name, columns.join(QStringLiteral(", ")), target.Table(name)));
  }
}

} // namespace fw
