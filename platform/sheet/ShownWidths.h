#pragma once
// The widths of cells' shown texts, for fitting columns to their contents: a number in
// its cell's number format, a text as it is, in units of one Latin digit (CJK and
// full-width characters count 2), scaled by the cell's font against the workbook's
// default font (bold 10% wider). A number is formatted once per format and value: a
// list of many rows repeats few distinct values. A whole number's width mostly follows
// from its shape alone (zero, or its sign and count of digits: every digit is one unit
// wide), so a long column of them needs formatting once per shape it holds.

#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace fw {

class TWorkbookStyles;

class TShownWidths {
public:
  explicit TShownWidths(const TWorkbookStyles& styles);

  // Unscaled units of a number shown in the cell format xf.
  int NumberUnits(double value, int xf);
  // Unscaled units of a boolean (TRUE, FALSE).
  static int BooleanUnits(bool value) { return value ? 4 : 5; }
  // The factor of the cell format's font.
  double Scale(int xf);

  // The shapes of whole numbers below 1e15 in magnitude: bit 0 zero, bit d (1..15) the
  // numbers of d digits, of each sign. UniformShapes tells the shapes whose numbers all
  // show as wide in the cell format xf (in the general form all but the negative ones of
  // 11 digits, which lose digits there); ShapeUnits gives the unscaled units of one.
  struct TShapes {
    std::uint32_t Positive = 0;
    std::uint32_t Negative = 0;
  };
  static constexpr int kMostDigits = 15;
  TShapes UniformShapes(int xf);
  int ShapeUnits(int xf, bool negative, int digits);

private:
  struct TNumberKey {
    int Style;
    double Number;
    bool operator==(const TNumberKey&) const = default;
  };
  struct TNumberKeyHash {
    std::size_t operator()(const TNumberKey& key) const noexcept;
  };
  static constexpr int kSmallNumbers = 4096;

  // What is known of a cell format (the formats are few: indexed by their number).
  struct TFormat {
    bool Known = false;
    QString Code;
    double Scale = 1;
    std::vector<int> SmallNumbers;  // units of 0..kSmallNumbers-1, -1 not yet known
  };
  TFormat& Known(int xf);

  const TWorkbookStyles& styles_;
  double baseSize_;
  std::vector<TFormat> formats_;
  std::unordered_map<TNumberKey, int, TNumberKeyHash> numbers_;
};

// The width a fitted column takes for its widest shown text (scaled units): one unit of
// room more, in hundredths, at most 255.
double FittedColumnWidth(double widestUnits);

} // namespace fw
