// Small helpers shared by the files that implement the session's command
// families: the command code, the one-byte flags, the literal error
// replies, the busy indicator around a command and 16-bit card numbers.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "Utils/utils.h"
#include "session/CliTalk.h"

namespace clitalkapu {

inline QByteArray Cmd(const char* Code) { return QByteArray(Code, 4); }

inline QByteArray Flag(bool Value) { return QByteArray(1, BoolToRawChar(Value)); }

// The literal failure replies of the older commands.
inline bool IsErrorReply(const QByteArray& Reply) { return Reply == "ERROR" || Reply == "error"; }

// Shows the session's busy indicator for the life of the object, so that it
// is hidden again when the command raises.
class TVuzirScope {
 public:
  explicit TVuzirScope(TClientTalkBase* Talk) : FTalk(Talk) { FTalk->ShowVuzir(); }
  ~TVuzirScope() { FTalk->HideVuzir(); }
  TVuzirScope(const TVuzirScope&) = delete;
  TVuzirScope& operator=(const TVuzirScope&) = delete;

 private:
  TClientTalkBase* FTalk;
};

// A card number in the 16-bit form of the older commands. Cutting a larger
// number down would name another card (or card 0, the definition card), so
// such a card is refused.
inline QByteArray SmallCard(int32_t Kortti, const char* Command) {
  if (Kortti < -32768 || Kortti > 32767)
    throw ECliTalkException(QStringLiteral("Card %1 cannot be sent with %2: the command carries 16-bit card numbers")
                                .arg(Kortti)
                                .arg(QString::fromLatin1(Command, 4)));
  return SmallIntToRaw(Kortti);
}

// The smallest parameter list: response code and response text length.
constexpr int kMinParamListSize = 8;

inline bool IsParamList(const QByteArray& Reply) {
  return Reply.size() >= kMinParamListSize && !IsErrorReply(Reply);
}

// Runs a request object; a reply that cannot be a parameter list (empty,
// an error text, cut short) is not handed to it and gives false.
inline bool RunChecked(TClientTalkBase& Talk, TCustomSelkarRequest& Req) {
  const QByteArray reply = Talk.CommandRequest(Req.Cmd() + Req.Payload(), Req.UserInfo(), Req.Readonly());
  if (!IsParamList(reply)) return false;
  Req.SetRawResponse(reply);
  return true;
}

}  // namespace clitalkapu
