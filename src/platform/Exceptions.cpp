#include "platform/Exceptions.h"

#include "platform/Object.h"
#include "platform/StackTrace.h"

// Not inlined: the frame it leaves out of the stack is its own.
__attribute__((noinline)) Exception::Exception(const QString& message)
    : FMessage(message), FWhat(message.toUtf8()), FStackTrace(CaptureStackTrace(1)) {}

Exception::~Exception() = default;

void Exception::SetMessage(const QString& message) {
  FMessage = message;
  FWhat = message.toUtf8();
}

QString Exception::ClassName() const { return ClassNameOf(typeid(*this)); }

void Abort() { throw EAbort(QStringLiteral("Operation aborted")); }
