#pragma once

#include <optional>

#include "web/request_record.h"
#include "web/response_capture.h"
#include "web/transfer_wait.h"

namespace cadenzo {

// The exchange a record describes, in two halves around its transfer.

// Makes the record exactly kRecordSlots long and the handles of the transfer
// it describes. nullopt when no request can be made: slots 0 and 6 are then
// emptied and the rest kept. No easy handle for any other method than GET or
// POST, which sends nothing. Stored cookies go along unless the record gives a
// cookie text of its own.
std::optional<TransferWait::Handles> PrepareExchange(RequestRecord& record);

// Leaves what the transfer received in the record prepared for it: the body in
// slot 0 (none past the size limit), the cookies received in slot 1 and the
// raw response headers in slot 5; and puts into the cookie store those the
// transfer did not store itself.
void CompleteExchange(RequestRecord& record, Response& response);

}  // namespace cadenzo
