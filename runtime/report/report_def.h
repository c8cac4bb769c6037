#pragma once
// A report's structure, declared as data the way a window's resource is: the page set-up, the bands that
// repeat on every page (form, page header, page footer) and the controls of each band. Bands that the
// procedure prints (detail, totals) are Band objects of their own, handed to ReportJob::print.
//
// Control positions are report units (1/1000 inch, runtime/report/units.h) from the top-left corner of their
// band; a band's x = 0 is the left margin. Bound texts and bar codes read their value when their band is
// printed, so one band printed per record shows each record's values.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/report/style.h"
#include "runtime/report/units.h"
#include "runtime/values/picture.h"
#include "runtime/values/picture_value.h"

namespace runtime::report {

// Where a bound control takes its value from: a field of a record buffer, a procedure variable...
using ValueSource = std::function<PictureValue()>;

// A value shown through a display picture. Without a picture, texts show as they are and numbers as their
// plain decimal text.
class Binding {
 public:
  // An unknown picture is a programming error of the report (REPORTMGR), caught when the report is declared.
  Binding(ValueSource source, std::string_view picture = {});

  // The value as the picture shows it now, trailing blanks dropped. Raises ValueError when the picture
  // cannot show the value.
  std::string text() const;

 private:
  ValueSource source_;
  std::optional<Picture> picture_;
};

// What a text or bar code shows: fixed Windows-1252 text or a bound value.
using Content = std::variant<std::string, Binding>;

struct TextControl {
  Rect at;
  Content content;
  Font font;
  Align align = Align::Left;
  Color color = kBlack;
  // A text wider than the control is cut to its width (whole characters) instead of running past it.
  bool cut = false;
};

struct BoxControl {
  Rect at;
  Units penWidth = 10;
  Color pen = kBlack;
  std::optional<Color> fill;
  Units cornerRadius = 0;
};

struct LineControl {
  Point from;
  Point to;
  Units penWidth = 10;
  Color pen = kBlack;
};

// An image shown scaled into its rectangle; data holds the bytes of an image file (PNG, JPEG, BMP...).
struct ImageControl {
  Rect at;
  std::shared_ptr<const std::string> data;

  // Reads the file once, when the report is declared; ReportError (Spanish) when it cannot be read.
  static ImageControl fromFile(Rect at, const std::filesystem::path& file);
};

// A Code 39 bar code filling its rectangle (quiet zones included); the text may carry its '*' start and stop.
// Blanks around the text are padding of its variable, not data, and are dropped.
struct BarCodeControl {
  Rect at;
  Content content;
};

using Control = std::variant<TextControl, BoxControl, LineControl, ImageControl, BarCodeControl>;

enum class BandKind {
  Form,        // drawn first on every page, from the top-left margin: the page's fixed background
  PageHeader,  // at the top margin of every page
  PageFooter,  // above the bottom margin of every page, when the page ends
  Detail,      // printed by the procedure, one after another down the page
  Totals,      // printed by the procedure like a detail band, usually once at a level's end
};

struct Band {
  BandKind kind = BandKind::Detail;
  Units height = 0;
  std::vector<Control> controls;
};

struct Margins {
  Units left = 500;
  Units top = 500;
  Units right = 500;
  Units bottom = 500;
};

struct PageSetup {
  Size size = kA4;
  Margins margins;
};

struct ReportDef {
  std::string jobTitle;  // the print job's name and the PDF's title, Windows-1252
  PageSetup page;
  std::optional<Band> form;
  std::optional<Band> pageHeader;
  std::optional<Band> pageFooter;
};

}  // namespace runtime::report
