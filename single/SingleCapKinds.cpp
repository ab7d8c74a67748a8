#include "single/SingleCapKinds.h"

#include "board/core/CapKindRegistration.h"
#include "single/SingleCap.h"

class SingleCap100 : public SingleCap {};
class SingleCap101 : public SingleCap {};
class SingleCap102 : public SingleCap {};
class SingleCap103 : public SingleCap {};
class SingleCap104 : public SingleCap {};
class SingleCap105 : public SingleCap {};
class SingleCap106 : public SingleCap {};

// Each kind registers its class by name and its template under the same name (the specials,
// with pictures of their own, register theirs beside their classes in single/specials).
#define SINGLE_CAP_REGISTER(Number) BOARDCORE_REGISTER_CAP_CLASS(SingleCap, SingleCap##Number)

SINGLE_CAP_REGISTER(100);
SINGLE_CAP_REGISTER(101);
SINGLE_CAP_REGISTER(102);
SINGLE_CAP_REGISTER(103);
SINGLE_CAP_REGISTER(104);
SINGLE_CAP_REGISTER(105);
SINGLE_CAP_REGISTER(106);
SINGLE_CAP_REGISTER(200);

#undef SINGLE_CAP_REGISTER

bool hasSingleCapClass(int kind) { return boardcore::hasCapClassNamed(SingleCapKinds::className(kind)); }
