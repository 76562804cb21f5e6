#include "records/visit_values.h"

namespace marlo::records {

VisitValues& Visit() {
  static VisitValues values;
  return values;
}

void ResetVisit() { Visit() = VisitValues{}; }

}  // namespace marlo::records
