#pragma once
// Maps records to and from JSON through their markers: members carrying a
// marker are written under their exact names, and read back from the keys of
// that name. Request records (request and response markers) and locally stored
// records use it alike.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "framework/data/NSObj.h"

namespace NSJsonMapping {

// Every member that carries `marker` (every member when it is 0). Numbers as JSON numbers,
// texts as strings, booleans as true/false, enumeration values as their numbers, dates as
// "yyyy-MM-dd HH:mm:ss", colours "r,g,b,a" and vectors "x,y,z" as texts, nested records as
// objects (a null reference is left out), lists as arrays.
nlohmann::json write(const NSObj& record, uint32_t marker);

// Fills every member that carries `marker` (every member when 0) whose key `data` holds with a
// non-null value. Scalars go through the text conversion of NSObj (so a boolean accepts 0 or 1
// and rejects true/false, an enumeration its name or number); a nested record is made new and
// read with the same marker; a list is made new with one element per entry. A value that does
// not convert is logged and the member keeps its value; unknown keys are ignored.
void read(NSObj& record, const nlohmann::json& data, uint32_t marker);

// The value a JSON value gives a member of type `type` (a list for an array, a new record
// for an object, the text form for a scalar), reading nested records with `marker`.
NSValue toValue(const nlohmann::json& j, const NSType& type, uint32_t marker);

// The text form of a JSON scalar: a string as it is, a number as written, true/false as "True"/"False".
std::string scalarText(const nlohmann::json& j);

}  // namespace NSJsonMapping
