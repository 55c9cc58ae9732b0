#pragma once
// The errors the document engines raise. The three recoverable ones go through the engine's
// OnErrorMessage event when it is assigned; a file that cannot be created is always raised.
#include "platform/Error.h"

#include <string>

namespace lumatype {

class TgtEngineError : public Error {
public:
    using Error::Error;
    // Throws this error as its own type.
    [[noreturn]] virtual void Raise() const { throw *this; }
};

class EFileCreateError : public TgtEngineError {
public:
    EFileCreateError()
        : TgtEngineError(kMessage)
    {
    }
    static constexpr const char* kMessage
        = "File could not be created!\r\n\r\nPossible cause: It could be in use by some other application";
    [[noreturn]] void Raise() const override { throw *this; }
};

class ETooManyPages : public TgtEngineError {
public:
    explicit ETooManyPages(int limit)
        : TgtEngineError("The document has more than " + std::to_string(limit) + " pages")
    {
    }
    [[noreturn]] void Raise() const override { throw *this; }
};

class EInvalidPageNumber : public TgtEngineError {
public:
    EInvalidPageNumber()
        : TgtEngineError("Invalid Page Number")
    {
    }
    [[noreturn]] void Raise() const override { throw *this; }
};

class EUnsupportedGraphics : public TgtEngineError {
public:
    EUnsupportedGraphics()
        : TgtEngineError("Unknown Graphics format")
    {
    }
    [[noreturn]] void Raise() const override { throw *this; }
};

class EInvalidEngineState : public TgtEngineError {
public:
    EInvalidEngineState()
        : TgtEngineError("Not a valid Engine State identifier")
    {
    }
    [[noreturn]] void Raise() const override { throw *this; }
};

}  // namespace lumatype
