#include "word/oxml/inline_objects.h"

#include <cstring>
#include <string_view>

#include "office/word_constants.h"
#include "word/oxml/names.h"

namespace word::oxml {

namespace ow = office::word;

namespace {

// The graphicData kinds of an inline drawing.
constexpr std::string_view kPictureUri = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr std::string_view kChartUri = "http://schemas.openxmlformats.org/drawingml/2006/chart";
constexpr std::string_view kChartExUri = "http://schemas.microsoft.com/office/drawing/2014/chartex";
constexpr std::string_view kDiagramUri = "http://schemas.openxmlformats.org/drawingml/2006/diagram";
constexpr std::string_view kCanvasUri =
    "http://schemas.openxmlformats.org/drawingml/2006/lockedCanvas";

// The first descendant element named `name`, or an empty node.
pugi::xml_node FirstWithin(pugi::xml_node root, const char* name) {
  return root.find_node([name](pugi::xml_node n) { return Is(n, name); });
}

int DrawingType(pugi::xml_node drawing) {
  const pugi::xml_node inlined = drawing.child(wp::inline_);
  if (!inlined) return 0;  // wp:anchor: a floating shape
  const std::string_view uri =
      inlined.child(a::graphic).child(a::graphicData).attribute(a::uri).value();
  if (uri == kChartUri || uri == kChartExUri) return ow::wdInlineShapeChart;
  if (uri == kDiagramUri) return ow::wdInlineShapeSmartArt;
  if (uri == kCanvasUri) return ow::wdInlineShapeLockedCanvas;
  if (uri == kPictureUri) {
    const pugi::xml_node blip = FirstWithin(inlined, a::blip);
    if (blip && !blip.attribute(r::embed) && blip.attribute(r::link)) {
      return ow::wdInlineShapeLinkedPicture;
    }
  }
  // Pictures, and the shapes, groups and canvases of later Word versions placed in the line,
  // which Word's object model also reports as pictures.
  return ow::wdInlineShapePicture;
}

// A VML element placed in the line: its style has no absolute position.
bool InLine(pugi::xml_node shape) {
  return std::strstr(shape.attribute(v::style).value(), "position:absolute") == nullptr;
}

int PictType(pugi::xml_node pict) {
  for (pugi::xml_node shape = pict.first_child(); shape; shape = shape.next_sibling()) {
    if (shape.type() != pugi::node_element || Is(shape, v::shapetype)) continue;
    if (!InLine(shape)) return 0;
    if (std::strcmp(shape.attribute(o::hr).value(), "t") == 0) {
      return ow::wdInlineShapeHorizontalLine;
    }
    const pugi::xml_node image = shape.child(v::imagedata);
    if (!image) return 0;
    return image.attribute(r::id) ? ow::wdInlineShapePicture : ow::wdInlineShapeLinkedPicture;
  }
  return 0;
}

int ObjectType(pugi::xml_node object) {
  if (object.child(w::control)) return ow::wdInlineShapeOLEControlObject;
  const OleObject ole = OleObject::In(object);
  if (ole && ole.linked()) return ow::wdInlineShapeLinkedOLEObject;
  return ow::wdInlineShapeEmbeddedOLEObject;
}

}  // namespace

int InlineShapeTypeOf(pugi::xml_node e) {
  if (Is(e, w::drawing)) return DrawingType(e);
  if (Is(e, w::pict)) return PictType(e);
  if (Is(e, w::object)) return ObjectType(e);
  return 0;
}

OleObject OleObject::In(pugi::xml_node objectElement) {
  return OleObject(objectElement.child(o::OLEObject));
}

const char* OleObject::progId() const {
  return node_.attribute(o::ProgID).value();
}

bool OleObject::linked() const {
  return std::strcmp(node_.attribute(o::Type).value(), "Link") == 0;
}

const char* OleObject::relationshipId() const {
  return node_.attribute(r::id).value();
}

std::vector<std::string> RelationshipIdsWithin(pugi::xml_node root) {
  std::vector<std::string> ids;
  const auto collect = [&ids](pugi::xml_node n) {
    for (pugi::xml_attribute at : n.attributes()) {
      if (std::strncmp(at.name(), "r:", 2) == 0) ids.emplace_back(at.value());
    }
  };
  collect(root);
  for (const pugi::xpath_node& n : root.select_nodes(".//*")) collect(n.node());
  return ids;
}

}  // namespace word::oxml
