#pragma once
// The fixed identity of the module's application server, as the load writes it
// into the context values and the identity exports answer it.
#include "BuildSettings.h"

inline constexpr char16_t kServerGUID[] = u"{A42F8E3B-9FB1-4922-9AB5-BBE20D953239}";
inline constexpr char16_t kServerName[] = u"ZNmYelvo.ZNmYelvoDmr";
inline constexpr char16_t kServerGUIDNet[] = u"{8E08B367-66F8-4B65-820D-460BEE590E4C}";
inline constexpr char16_t kServerNameNet[] = u"ZNmYelvoBD.ZNmYelvo";
inline constexpr char16_t kPublicKeyToken[] = u"" CNMYELVO_PUBLIC_KEY_TOKEN;
