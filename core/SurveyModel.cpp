/*
 * Defines the open database's globals, clamps stored query types to 0..3 and shortens names for
 * report lines.
 */
#include "core/SurveyModel.h"

namespace fw {

QString DatabasePath;
QString DatabaseLabel;
TFieldDataArray FieldDescs;
TMenuItemDataArray LevelCodeList;
TMenuItemDataArray StateCodeList;
QStringList GroupTables;
TEditionSettings EditionSettings;

std::uint8_t NormalizeQueryType(long long stored) {
  return stored >= 0 && stored <= 3 ? static_cast<std::uint8_t>(stored) : 0;
}

QString NameAsShown(const QString& name) {
  if (name.size() <= kNameShown) return name;
  // A high surrogate at index 99 would be split from its low half, so only 99 characters are kept
  // before "…".
  const qsizetype kept = name.at(kNameShown - 1).isHighSurrogate() ? kNameShown - 1 : kNameShown;
  return name.left(kept) + QStringLiteral("…");
}

void FixEditionSettings() {
  EditionSettings = TEditionSettings{};
  GroupTables = QStringList{QStringLiteral("CT_Group"), QStringLiteral("DT_GroupItem")};
}

} // namespace fw
