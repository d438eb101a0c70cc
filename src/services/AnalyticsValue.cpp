/*
 * Turns the kind of a stored parameter value into the type name written to the event log.
 */
#include "services/AnalyticsValue.h"

namespace services {

const char* AnalyticsValue::TypeName() const {
    switch (kind()) {
        case Kind::Bool: return "bool";
        case Kind::Int: return "int";
        case Kind::Float: return "float";
        case Kind::Text: return "string";
    }
    return "string";
}

}  // namespace services
