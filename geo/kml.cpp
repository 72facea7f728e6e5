/*
 * Builds the KML text of a geo grid through libxml2's text writer, wrapped so that every negative
 * libxml2 result becomes an exception and the writer and its buffer are freed in the destructor.
 * KmlText writes the document's name and description, one Style per folder, the Schema, then one
 * Folder per entry of kFolders, each holding the placemarks of that kind in the grid's order. The
 * FIX style, folder and schema fields appear only when the grid has a feature of kind Fix. SaveKml
 * builds the grid as the argument of SafeWriteFile, so a transformation error is thrown before the
 * file is touched.
 */
#include "geo/kml.h"

#include <libxml/xmlwriter.h>

#include <memory>
#include <stdexcept>
#include <string_view>

#include "formats/safe_write.h"
#include "geo/texts.h"
#include "numbers/float_to_str.h"
#include "numbers/utf.h"
#include "plot/fixed_text.h"
#include "x87/ext.h"

namespace goniogrid::geo {
namespace {

// libxml2 takes its UTF-8 as unsigned chars.
using TXmlText = std::basic_string<xmlChar>;
// The bytes are copied unchanged; the temporary lives to the end of the full expression, long
// enough for the c_str() handed to each libxml2 call.
TXmlText X(std::string_view text) {
  return {text.begin(), text.end()};
}

// libxml2's text writer into a memory buffer, failing loudly.
class TXmlWriter {
 public:
  TXmlWriter()
      : buffer_(xmlBufferCreate()),
        writer_(buffer_ ? xmlNewTextWriterMemory(buffer_, 0) : nullptr) {
    // A null buffer leaves writer_ null too, so one check covers both allocations.
    if (!writer_) throw std::bad_alloc();
    // Indents nested elements by one space per level.
    Check(xmlTextWriterSetIndent(writer_, 1));
    Check(xmlTextWriterSetIndentString(writer_, X(" ").c_str()));
  }
  ~TXmlWriter() {
    // After Finish writer_ is null, so only the buffer is freed then.
    if (writer_) xmlFreeTextWriter(writer_);
    xmlBufferFree(buffer_);
  }
  TXmlWriter(const TXmlWriter&) = delete;
  TXmlWriter& operator=(const TXmlWriter&) = delete;
  TXmlWriter(TXmlWriter&&) = delete;
  TXmlWriter& operator=(TXmlWriter&&) = delete;

  void StartDocument() { Check(xmlTextWriterStartDocument(writer_, "1.0", "UTF-8", nullptr)); }
  void Start(const char* name) { Check(xmlTextWriterStartElement(writer_, X(name).c_str())); }
  void Attribute(const char* name, const std::string& value) {
    Check(xmlTextWriterWriteAttribute(writer_, X(name).c_str(), X(value).c_str()));
  }
  void End() { Check(xmlTextWriterEndElement(writer_)); }
  void Text(const std::string& text) { Check(xmlTextWriterWriteString(writer_, X(text).c_str())); }
  // <name>text</name>
  void Element(const char* name, const std::string& text) {
    Check(xmlTextWriterWriteElement(writer_, X(name).c_str(), X(text).c_str()));
  }
  // Must be the last call: it frees the writer and nulls it, so any later Start or End would pass
  // a null writer.
  std::string Finish() {
    Check(xmlTextWriterEndDocument(writer_));
    // The writer's output reaches the buffer only when it is freed, so the buffer is read after
    // this, not before.
    xmlFreeTextWriter(writer_);  // flushes into the buffer
    writer_ = nullptr;
    const xmlChar* bytes = xmlBufferContent(buffer_);
    return {bytes, bytes + xmlBufferLength(buffer_)};
  }

 private:
  // libxml2's writer functions return the bytes written, or a negative number on error.
  static void Check(int result) {
    if (result < 0) throw std::runtime_error("libxml2 could not write the KML");
  }

  xmlBufferPtr buffer_;
  xmlTextWriterPtr writer_;
};

// Vertices as "lon,lat" pairs joined by single spaces, none leading or trailing; an empty list
// gives "".
std::string Coordinates(const std::vector<TLonLat>& vertices) {
  std::string text;
  for (const TLonLat& p : vertices) {
    if (!text.empty()) text += ' ';
    text += plot::FixedText(p.Lon, 9) + ',' + plot::FixedText(p.Lat, 9);
  }
  return text;
}

// The number as FloatToStr gives it, converted to UTF-8 as it stands.
std::string Listed(ext::Ext value) {
  return Utf16ToUtf8(FloatToStr(value));
}

// Kind picks the features of a folder; Name is the folder's name; Style is the id of its Style,
// which each placemark's styleUrl refers to as "#" plus the id.
struct TFolder {
  TGeoKind Kind;
  const char* Name;
  const char* Style;
  // KML colours are aabbggrr.
  const char* Colour;
};

// This order is the order of the styles and of the folders in the document.
constexpr TFolder kFolders[] = {
    {TGeoKind::Board, "BOARD", "board", "ff000000"},
    {TGeoKind::Curve, "GRID_CURVES", "curve", "ffb4641e"},
    {TGeoKind::Point, "GRID_POINTS", "point", "ff1e1ec8"},
    {TGeoKind::Base, "BASE", "base", "ff006400"},
    // Only with a fix.
    {TGeoKind::Fix, "FIX", "fix", "ff8000c0"},
};

bool HasKind(const TGeoGrid& grid, TGeoKind kind) {
  for (const TGeoFeature& f : grid.Features)
    if (f.Kind == kind) return true;
  return false;
}

// Point kinds get an IconStyle; board and curve get a LineStyle and a PolyStyle with fill 0, so
// the board polygon is drawn as an outline only.
void WriteStyle(TXmlWriter& w, const TFolder& folder) {
  w.Start("Style");
  w.Attribute("id", folder.Style);
  if (folder.Kind == TGeoKind::Point || folder.Kind == TGeoKind::Base ||
      folder.Kind == TGeoKind::Fix) {
    w.Start("IconStyle");
    w.Element("color", folder.Colour);
    // Grid points at half size, the fix at full size, the base points at 0.8.
    w.Element("scale", folder.Kind == TGeoKind::Point ? "0.5"
                       : folder.Kind == TGeoKind::Fix ? "1"
                                                      : "0.8");
    w.End();
  } else {
    w.Start("LineStyle");
    w.Element("color", folder.Colour);
    w.Element("width", "1.5");
    w.End();
    w.Start("PolyStyle");
    w.Element("fill", "0");
    w.End();
  }
  w.End();
}

void WriteSchema(TXmlWriter& w, bool fix) {
  w.Start("Schema");
  // The id "goniogrid" is what each placemark's schemaUrl "#goniogrid" points to.
  w.Attribute("name", "goniogrid");
  w.Attribute("id", "goniogrid");
  const std::pair<const char*, const char*> fields[] = {{"kind", "string"}, {"U", "int"},
                                                        {"x_cm", "double"}, {"y_cm", "double"},
                                                        {"X_m", "double"},  {"Y_m", "double"}};
  // The values of a fix's report, after those.
  const std::pair<const char*, const char*> fix_fields[] = {
      {"on_board", "bool"},  {"crossing", "double"}, {"major", "double"},    {"minor", "double"},
      {"bearing", "double"}, {"sigma", "double"},    {"near_danger", "bool"}};
  const auto field = [&w](const char* name, const char* type) {
    w.Start("SimpleField");
    w.Attribute("name", name);
    w.Attribute("type", type);
    w.End();
  };
  for (const auto& [name, type] : fields) field(name, type);
  // The fix's fields follow the common ones only when the grid holds a fix.
  if (fix)
    for (const auto& [name, type] : fix_fields) field(name, type);
  w.End();
}

// One named value as text; libxml2 escapes it.
void SimpleData(TXmlWriter& w, const char* name, const std::string& value) {
  w.Start("SimpleData");
  w.Attribute("name", name);
  w.Text(value);
  w.End();
}

void WritePlacemark(TXmlWriter& w, const TFolder& folder, const TGeoFeature& f) {
  w.Start("Placemark");
  // Each kind has its own name: the board a fixed text, a curve its angle with a degree sign, a
  // base point or the fix its Name; grid points have none.
  if (f.Kind == TGeoKind::Board) w.Element("name", Utf16ToUtf8(texts::kBoardName));
  if (f.Kind == TGeoKind::Curve) w.Element("name", Utf16ToUtf8(FloatToStr(f.U) + u"°"));
  if (f.Kind == TGeoKind::Base || f.Kind == TGeoKind::Fix) w.Element("name", Utf16ToUtf8(f.Name));
  if (f.Kind == TGeoKind::Fix) {
    // The report's lines, as the window shows them.
    std::u16string report;
    // Lines joined by newlines, with none after the last.
    for (const std::u16string& line : f.Fix.Report) report += (report.empty() ? u"" : u"\n") + line;
    w.Element("description", Utf16ToUtf8(report));
  }
  w.Element("styleUrl", std::string("#") + folder.Style);
  w.Start("ExtendedData");
  w.Start("SchemaData");
  w.Attribute("schemaUrl", "#goniogrid");
  SimpleData(w, "kind", std::string(KindName(f.Kind)));
  // Only features that carry an angle get a U value.
  if (f.HasU) SimpleData(w, "U", Listed(f.U));
  if (f.Kind == TGeoKind::Point) {
    SimpleData(w, "x_cm", Listed(f.x_cm));
    SimpleData(w, "y_cm", Listed(f.y_cm));
    SimpleData(w, "X_m", plot::FixedText(f.Ground.X, 3));
    SimpleData(w, "Y_m", plot::FixedText(f.Ground.Y, 3));
  }
  // x_cm, y_cm (two decimals) and on_board only when the fix has a map; the other values always.
  if (f.Kind == TGeoKind::Fix) {
    const auto number = [](ext::Ext v) { return Utf16ToUtf8(FloatToStr(v)); };
    if (f.Fix.HasMap) {
      SimpleData(w, "x_cm", plot::FixedText(f.x_cm, 2));
      SimpleData(w, "y_cm", plot::FixedText(f.y_cm, 2));
    }
    SimpleData(w, "X_m", plot::FixedText(f.Ground.X, 3));
    SimpleData(w, "Y_m", plot::FixedText(f.Ground.Y, 3));
    if (f.Fix.HasMap) SimpleData(w, "on_board", f.Fix.OnBoard ? "true" : "false");
    SimpleData(w, "crossing", number(f.Fix.Crossing));
    SimpleData(w, "major", number(f.Fix.Major));
    SimpleData(w, "minor", number(f.Fix.Minor));
    SimpleData(w, "bearing", number(f.Fix.Bearing));
    SimpleData(w, "sigma", number(f.Fix.Sigma));
    SimpleData(w, "near_danger", f.Fix.NearDanger ? "true" : "false");
  }
  // Closes SchemaData, then ExtendedData; the geometry follows them inside the Placemark.
  w.End();
  w.End();
  switch (f.Kind) {
    case TGeoKind::Board:
      // The polygon's ring takes the vertices as they are in the feature.
      w.Start("Polygon");
      w.Start("outerBoundaryIs");
      w.Start("LinearRing");
      w.Element("coordinates", Coordinates(f.Vertices));
      w.End();
      w.End();
      w.End();
      break;
    case TGeoKind::Curve:
      w.Start("LineString");
      w.Element("coordinates", Coordinates(f.Vertices));
      w.End();
      break;
    case TGeoKind::Point:
    case TGeoKind::Base:
    case TGeoKind::Fix:
      w.Start("Point");
      w.Element("coordinates", Coordinates(f.Vertices));
      w.End();
      break;
  }
  // Closes the Placemark.
  w.End();
}

// The system and the operation or operations to WGS 84.
std::string Description(const TGeoGrid& grid) {
  // Each operation's text, joined by "; ", uses the template without a code when the operation has
  // none.
  std::u16string shifts;
  for (const TCrsOperation& operation : grid.Operations) {
    if (!shifts.empty()) shifts += u"; ";
    shifts += operation.Code.empty()
                  ? texts::FillText(texts::kShiftWithoutCode,
                                    {operation.Name, AccuracyText(operation.Accuracy)})
                  : texts::FillText(texts::kShiftInDescription,
                                    {operation.Name, Utf8ToUtf16(operation.Code),
                                     AccuracyText(operation.Accuracy)});
  }
  // The system's name and the joined operations fill the document's description.
  return Utf16ToUtf8(texts::FillText(texts::kDescription, {grid.CrsName, shifts}));
}

}  // namespace

std::string KmlText(const TGeoGrid& grid) {
  TXmlWriter w;
  w.StartDocument();
  w.Start("kml");
  w.Attribute("xmlns", "http://www.opengis.net/kml/2.2");
  w.Start("Document");
  w.Element("name", Utf16ToUtf8(texts::kDocumentName));
  w.Element("description", Description(grid));
  // Decides once whether the fix's style, schema fields and folder are written.
  const bool fix = HasKind(grid, TGeoKind::Fix);
  for (const TFolder& folder : kFolders)
    if (folder.Kind != TGeoKind::Fix || fix) WriteStyle(w, folder);
  WriteSchema(w, fix);
  // Every folder but FIX is written even when empty; each pass scans all features for its kind.
  for (const TFolder& folder : kFolders) {
    if (folder.Kind == TGeoKind::Fix && !fix) continue;
    w.Start("Folder");
    w.Element("name", folder.Name);
    for (const TGeoFeature& f : grid.Features)
      if (f.Kind == folder.Kind) WritePlacemark(w, folder, f);
    w.End();
  }
  // Closes Document, then kml; Finish ends the document and returns the bytes.
  w.End();
  w.End();
  return w.Finish();
}

void SaveKml(const std::string& path, const road::TRunRecord& record, std::string_view crs,
             std::string_view operation) {
  // GeoGrid runs before SafeWriteFile is called, so its EGeoError leaves the file as it was.
  formats::SafeWriteFile(path, KmlText(GeoGrid(record, crs, nullptr, operation)));
}

}  // namespace goniogrid::geo
