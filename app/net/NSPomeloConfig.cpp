/*
 * Registers the endpoint and result-code classes and ties the field names "host", "port" and
 * "code" to their members.
 */
#include "app/net/NSPomeloConfig.h"

void NSPomeloConfig::describe(NSClassBuilder<NSPomeloConfig>& c) {
  c.field("host", &NSPomeloConfig::host, NSMark::TableCol).field("port", &NSPomeloConfig::port, NSMark::TableCol);
}

void NSPomeloEntity::describe(NSClassBuilder<NSPomeloEntity>& c) {
  c.field("code", &NSPomeloEntity::code, NSMark::TableCol);
}

NS_REGISTER_CLASS(NSPomeloConfig);
NS_REGISTER_CLASS(NSPomeloEntity);
