#include "records/visit_values.h"

#include "platform/text_field.h"

namespace marlo::records {

VisitValues& Visit() {
  static VisitValues values;
  return values;
}

void ResetVisit() { Visit() = VisitValues{}; }

bool IsNoneFileName(std::string_view name) { return platform::SameName(name, "NONE"); }

}  // namespace marlo::records
