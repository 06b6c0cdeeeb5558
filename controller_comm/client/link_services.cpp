/*
 * Pairs the given link settings with a factory that makes a new TarnexPlcApi on each call.
 */
#include "controller_comm/client/link_services.h"

#include "controller_comm/client/tarnex_plc_api.h"

namespace tarnex_client {

LinkServices TarnexLinkServices(PlcLinkSettings link) {
  return LinkServices{[] { return std::make_unique<TarnexPlcApi>(); }, link};
}

}  // namespace tarnex_client
