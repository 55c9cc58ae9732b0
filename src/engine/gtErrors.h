#pragma once
// The errors the document engines raise. The three recoverable ones go through the engine's
// OnErrorMessage event when it is assigned; a file that cannot be created is always raised.
#include "platform/Error.h"

namespace lumatype {

class TgtEngineError : public Error {
public:
    using Error::Error;
};

class EFileCreateError : public TgtEngineError {
public:
    EFileCreateError() : TgtEngineError(kMessage) {}
    static constexpr const char* kMessage =
        "File could not be created!\r\n\r\nPossible cause: It could be in use by some other application";
};

class EInvalidPageNumber : public TgtEngineError {
public:
    EInvalidPageNumber() : TgtEngineError("Invalid Page Number") {}
};

class EUnsupportedGraphics : public TgtEngineError {
public:
    EUnsupportedGraphics() : TgtEngineError("Unknown Graphics format") {}
};

class EInvalidEngineState : public TgtEngineError {
public:
    EInvalidEngineState() : TgtEngineError("Not a valid Engine State identifier") {}
};

} // namespace lumatype
