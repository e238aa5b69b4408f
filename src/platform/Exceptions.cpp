#include "platform/Exceptions.h"

#include "platform/Object.h"

Exception::Exception(const QString& message) : FMessage(message), FWhat(message.toUtf8()) {}

Exception::~Exception() = default;

void Exception::SetMessage(const QString& message) {
  FMessage = message;
  FWhat = message.toUtf8();
}

QString Exception::ClassName() const { return ClassNameOf(typeid(*this)); }

void Abort() { throw EAbort(QStringLiteral("Operation aborted")); }
