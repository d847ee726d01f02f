// The source path under which the styled-text classes report failed checks.
#pragma once

namespace kq {

inline constexpr char kStyledTextSource[] = "../Common/KQStyledText";
inline constexpr char kStyledTextStoreSource[] = "../Common/StyledTextBaseImp";

}  // namespace kq
