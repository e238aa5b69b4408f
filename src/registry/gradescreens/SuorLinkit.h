// The cards behind a course performance: demonstrations, on-the-job
// periods and recognitions of prior learning, linked from the performance's
// current record. From a performance the user picks a linked card or
// makes a new one, or links a card the student has for another course
// (on-the-job periods and recognitions), sees it in the small card view,
// and a card graded in the state its kind needs hands its grade and course
// data over to the performance. Nothing is saved here: each routine returns
// an edited copy of the piece, and the caller compares and records it.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "Utils/utils.h"

class TCustomForm;
class TOpsi;
class TRekKortti;
class TSuoritus;

// The three kinds, by the tag of the command that opens them.
enum class TSuorLinkki { Naytto = 1, Top = 2, HyvLuku = 3 };

// The piece of Opsi's node for KurssiNro with its links (and, when taken
// over, its assessment) as edited; never empty, unchanged on cancel or
// refusal. Cards linked by the call are appended to UudetKortit. Owner is
// the register window the dialogs and the card view are shown over;
// SalliPoisto keeps the view's delete button.
std::unique_ptr<TSuoritus> AvaaSuorituksenLinkki(TSuorLinkki Laji, int32_t OppNro, int32_t KurssiNro, TOpsi* Opsi,
                                                 TCustomForm* Owner, TIntegerArray& UudetKortit, bool SalliPoisto);
std::unique_ptr<TSuoritus> AvaaSuorituksenNaytto(int32_t OppNro, int32_t KurssiNro, TOpsi* Opsi, TCustomForm* Owner,
                                                 TIntegerArray& UudetKortit, bool SalliPoisto);
std::unique_ptr<TSuoritus> AvaaSuorituksenTop(int32_t OppNro, int32_t KurssiNro, TOpsi* Opsi, TCustomForm* Owner,
                                              TIntegerArray& UudetKortit, bool SalliPoisto);
std::unique_ptr<TSuoritus> AvaaSuorituksenHyvLuku(int32_t OppNro, int32_t KurssiNro, TOpsi* Opsi,
                                                  TCustomForm* Owner, TIntegerArray& UudetKortit, bool SalliPoisto);

// A linked card checked on the server: KorttiNro when it exists, else the
// user's choice: -1 a new card (offered with SalliUusi), 0 drop the link,
// -2 cancelled (also for a number below 1). Kortti is an empty card of the
// kind's register, freed here.
int32_t TarkistaLiitettyKortti(std::unique_ptr<TRekKortti> Kortti, int32_t KorttiNro, TCustomForm* Owner,
                               bool SalliUusi);

// A choice-list text cut to 70 characters, its tail from the last "(" kept.
QString LyhennaValintaRivi(const QString& Teksti);
