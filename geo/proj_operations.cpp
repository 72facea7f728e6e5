#include "geo/proj_operations.h"

#include <string>

#include "numbers/utf.h"

namespace goniogrid::geo {
namespace {

// Whether the conversion only swaps the axes (EPSG's methods 9843, 9844),
// as the operation normalised for visualisation begins and ends with.
bool SwapsAxes(PJ_CONTEXT* ctx, const PJ* conversion) {
  const char* authority = nullptr;
  const char* code = nullptr;
  if (!proj_coordoperation_get_method_info(ctx, conversion, nullptr, &authority, &code))
    return false;
  const std::string method = code ? code : "";
  return authority && std::string(authority) == "EPSG" && (method == "9843" || method == "9844");
}

// The datum shifts of `operation`, its own steps taken apart, and the
// conversions but for those that swap axes.
void Shifts(PJ_CONTEXT* ctx, const PJ* operation, std::vector<std::string>& codes,
            std::vector<std::u16string>& names, std::vector<std::u16string>& conversions) {
  const PJ_TYPE type = proj_get_type(operation);
  if (type == PJ_TYPE_CONCATENATED_OPERATION) {
    const int count = proj_concatoperation_get_step_count(ctx, operation);
    for (int i = 0; i < count; ++i) {
      const TPj step(proj_concatoperation_get_step(ctx, operation, i));
      if (step) Shifts(ctx, step.get(), codes, names, conversions);
    }
    return;
  }
  if (type == PJ_TYPE_CONVERSION) {
    if (!SwapsAxes(ctx, operation)) conversions.push_back(NameOf(operation));
    return;
  }
  names.push_back(NameOf(operation));
  const char* authority = proj_get_id_auth_name(operation, 0);
  const char* code = proj_get_id_code(operation, 0);
  if (authority && code) codes.push_back(std::string(authority) + ":" + code);
}

}  // namespace

TCrsOperation OperationOf(const TContext& context, const PJ* operation) {
  PJ_CONTEXT* ctx = context.get();
  std::vector<std::string> codes;
  std::vector<std::u16string> names, conversions;
  Shifts(ctx, operation, codes, names, conversions);
  TCrsOperation info;
  // A code names the whole only when every datum shift has one.
  if (!codes.empty() && codes.size() == names.size()) {
    for (const std::string& code : codes) info.Code += (info.Code.empty() ? "" : " + ") + code;
  }
  // Without a datum shift, the conversions name it.
  if (names.empty()) names = conversions;
  for (const std::u16string& name : names) info.Name += (info.Name.empty() ? u"" : u" + ") + name;
  if (info.Name.empty()) info.Name = NameOf(operation);
  info.Accuracy = proj_coordoperation_get_accuracy(ctx, operation);
  const char* area = nullptr;
  if (proj_get_area_of_use(ctx, operation, nullptr, nullptr, nullptr, nullptr, &area))
    info.Area = AreaName(area);
  return info;
}

std::vector<TPj> CandidateOperations(const TContext& context, const PJ* source, const PJ* target,
                                     const TArea& area) {
  PJ_CONTEXT* ctx = context.get();
  PJ_OPERATION_FACTORY_CONTEXT* factory = proj_create_operation_factory_context(ctx, nullptr);
  if (factory == nullptr) return {};
  if (area.Known)
    proj_operation_factory_context_set_area_of_interest(ctx, factory, area.West, area.South,
                                                        area.East, area.North);
  proj_operation_factory_context_set_spatial_criterion(ctx, factory,
                                                       PROJ_SPATIAL_CRITERION_PARTIAL_INTERSECTION);
  // Grids are never fetched: an operation whose grid is not here is no
  // choice.
  proj_operation_factory_context_set_grid_availability_use(
      ctx, factory, PROJ_GRID_AVAILABILITY_DISCARD_OPERATION_IF_MISSING_GRID);
  proj_operation_factory_context_set_allow_ballpark_transformations(ctx, factory, 1);
  PJ_OBJ_LIST* list = proj_create_operations(ctx, source, target, factory);
  proj_operation_factory_context_destroy(factory);
  std::vector<TPj> operations;
  if (list == nullptr) return operations;
  const int count = proj_list_get_count(list);
  for (int i = 0; i < count; ++i)
    if (TPj operation{proj_list_get(ctx, list, i)}) operations.push_back(std::move(operation));
  proj_list_destroy(list);
  return operations;
}

}  // namespace goniogrid::geo
