/*
 * Turns a Jet SQL query into rows read one at a time. The constructor has the connection translate
 * the query, which may attach files and record them in attached_. When columns are asked for, it
 * wraps the query in an outer select of just those columns, then prepares one statement. Next
 * steps that statement and points row_ at each row, and Cell and Numbers read the current row
 * through row_. The attachments are released on every failing path of the constructor and in the
 * destructor, always after the statement is gone. CountRows does the same translation but only
 * runs a count over the query.
 */
#include "platform/db/RecordReader.h"

#include "platform/db/AdoConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"
#include "platform/db/SqlStatement.h"

#include <sqlite3.h>

#include <limits>

namespace fw {

namespace {

const QString kNoRecords = QStringLiteral("The statement returns no records.");

// The query translated for the engine, without a closing semicolon, so that it can be
// read from as a subquery.
QString QueryText(TADOConnection& connection, const QString& sql, QStringList* attached) {
  const TJetStatement st = connection.Translate(sql, attached);
  // Closing semicolons are chopped as often as they occur: "SELECT a FROM t ; ;" becomes "SELECT a
  // FROM t", which can then stand inside "FROM (...)".
  QString text = st.Sql.trimmed();
  while (text.endsWith(QLatin1Char(';'))) text = text.chopped(1).trimmed();
  // The files the translation attached are released here before throwing, since the caller gets no
  // reader and no list of its own to release them from.
  if (st.StatementKind != TJetStatement::Kind::Plain || text.isEmpty()) {
    connection.ReleaseAttachments(*attached);
    throw EDatabaseError(kNoRecords, sql);
  }
  return text;
}

QStringList StatementColumns(sqlite3_stmt* stmt) {
  QStringList names;
  for (int c = 0; c < sqlite3_column_count(stmt); ++c) names << QString::fromUtf8(sqlite3_column_name(stmt, c));
  return names;
}

} // namespace

TRecordReader::TRecordReader(TADOConnection& connection, const QString& sql, const QStringList& columns)
    : connection_(connection) {
  if (!connection_.Connected()) connection_.Open();
  // If QueryText fails, it has already released what it attached, so the try below only has to
  // cover the later steps.
  const QString query = QueryText(connection_, sql, &attached_);
  try {
    QString text = query;
    if (!columns.isEmpty()) {
      // The query's own columns, checked by name; the engine then reads only those
      // asked for (the subquery is merged into the outer select).
      const TSqlStatement probe(connection_.Handle(), query.toUtf8());
      // A probe that fails to prepare gives no columns, so the first asked name is reported as not
      // found.
      const QStringList available = probe.IsNull() ? QStringList() : StatementColumns(probe.Handle());
      QStringList list;
      for (const QString& name : columns) {
        if (!available.contains(name, Qt::CaseInsensitive))
          throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name), sql);
        list << QuoteIdent(name);
      }
      text = QStringLiteral("SELECT ") + list.join(QLatin1Char(',')) + QStringLiteral(" FROM (") + query +
             QStringLiteral(")");
    }
    statement_ = std::make_unique<TSqlStatement>(connection_.Handle(), text.toUtf8());
    // A null statement or one without result columns (text the engine prepares to nothing, or a
    // statement that returns no rows) is refused like any other non-query.
    if (statement_->IsNull() || sqlite3_column_count(statement_->Handle()) == 0) throw EDatabaseError(kNoRecords, sql);
    names_ = StatementColumns(statement_->Handle());
  } catch (...) {
    // The statement is let go before the attachments, so that nothing of this reader still refers
    // to the attached files when they are released.
    statement_.reset();
    connection_.ReleaseAttachments(attached_);
    throw;
  }
}

TRecordReader::~TRecordReader() {
  statement_.reset();
  connection_.ReleaseAttachments(attached_);
}

int TRecordReader::ColumnIndex(const QString& name) const {
  for (int c = 0; c < names_.size(); ++c)
    if (names_[c].compare(name, Qt::CaseInsensitive) == 0) return c;
  return -1;
}

bool TRecordReader::Next() {
  if (finished_) return false;
  // Once the end is reached, finished_ keeps every later call from stepping the reset statement,
  // which would start it over from the first row.
  onRow_ = statement_->Step();
  // A finished statement is reset at once, so that it holds nothing of the connection;
  // it is not stepped again (that would start it over).
  if (!onRow_) {
    finished_ = true;
    statement_->Reset();
    return false;
  }
  // row_ is started on the statement's current row, ColumnCount columns wide; Cell and Numbers
  // read through it until the next call.
  row_.Start(statement_->Handle(), ColumnCount());
  return true;
}

TCell TRecordReader::Cell(int column) const {
  TCell cell;
  // With no current row or a column out of range, the default cell is returned unchanged.
  if (!onRow_ || column < 0 || column >= ColumnCount()) return cell;
  sqlite3_value* value = row_.Value(column);
  switch (sqlite3_value_type(value)) {
  case SQLITE_INTEGER:
    cell.Type = TCellType::Int;
    cell.Int = sqlite3_value_int64(value);
    break;
  case SQLITE_FLOAT:
    cell.Type = TCellType::Float;
    cell.Float = sqlite3_value_double(value);
    break;
  case SQLITE_NULL:
    break;
  // Blobs land here too and are read as text. The byte count is taken after sqlite3_value_text, so
  // it is the length of that UTF-8 text.
  default:
    cell.Type = TCellType::Text;
    cell.Text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    cell.TextLength = sqlite3_value_bytes(value);
  }
  return cell;
}

void TRecordReader::Numbers(const int* columns, int count, double* out, std::size_t stride) const {
  for (int i = 0; i < count; ++i, out += stride) {
    *out = std::numeric_limits<double>::quiet_NaN();
    if (!onRow_ || columns[i] < 0 || columns[i] >= ColumnCount()) continue;
    sqlite3_value* value = row_.Value(columns[i]);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: *out = double(sqlite3_value_int64(value)); break;
    case SQLITE_FLOAT: *out = sqlite3_value_double(value); break;
    default: break;
    }
  }
}

int TRecordReader::CountRows(TADOConnection& connection, const QString& sql) {
  if (!connection.Connected()) connection.Open();
  QStringList attached;
  const QString query = QueryText(connection, sql, &attached);
  // The guard's destructor releases the attachments whether preparing or stepping the count throws
  // or returns.
  struct Release {
    TADOConnection& c;
    QStringList& a;
    ~Release() { c.ReleaseAttachments(a); }
  } release{connection, attached};
  TSqlStatement count(connection.Handle(), (QStringLiteral("SELECT count(*) FROM (") + query + QStringLiteral(")")).toUtf8());
  // count(*) always gives one row; the 0 only covers a step that yields none.
  return count.Step() ? sqlite3_column_int(count.Handle(), 0) : 0;
}

} // namespace fw
