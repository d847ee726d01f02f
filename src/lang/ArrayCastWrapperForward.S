// The forwarding entries of the cast wrapper's method table. An entry does
// not know how many arguments its slot takes (the general forms take one
// index per dimension), so it puts the wrapped array in place of the wrapper
// in the caller's first argument and jumps to the wrapped array's entry of
// the same number, leaving every other argument where it is. A wrapped slot
// that is nil answers 0.

// Offsets in the records: a wrapper's wrapped array, an array's method table.
#define WRAPPED_ARRAY 32
#define METHOD_TABLE 24

.macro FORWARD slot
        movl    4(%esp), %eax
        movl    WRAPPED_ARRAY(%eax), %eax
        movl    %eax, 4(%esp)
        movl    METHOD_TABLE(%eax), %eax
        testl   %eax, %eax
        jz      1f
        movl    (\slot * 4)(%eax), %eax
        testl   %eax, %eax
        jz      1f
        jmp     *%eax
1:      xorl    %eax, %eax
        xorl    %edx, %edx
        ret
.endm

.macro FORWARDER name, slot
        .globl  \name
        .type   \name, @function
        .p2align 4
\name:
        FORWARD \slot
        .size   \name, . - \name
.endm

// A storing entry first asks kqArrayCastWrapperAccepts(wrapper, value) and
// stores nothing when the value is refused; `value` is the byte offset of the
// value among the arguments once the frame pointer is pushed.
.macro CHECKED_FORWARDER name, slot, value
        .globl  \name
        .type   \name, @function
        .p2align 4
\name:
        pushl   %ebp
        movl    %esp, %ebp
        pushl   \value(%ebp)
        pushl   8(%ebp)
        call    kqArrayCastWrapperAccepts
        addl    $8, %esp
        popl    %ebp
        testb   %al, %al
        jz      2f
        FORWARD \slot
2:      ret
        .size   \name, . - \name
.endm

        .text
        FORWARDER         kqArrayCastWrapperGet, 0
        CHECKED_FORWARDER kqArrayCastWrapperSet, 1, 12
        FORWARDER         kqArrayCastWrapperGetUnchecked, 2
        CHECKED_FORWARDER kqArrayCastWrapperSetUnchecked, 3, 12
        FORWARDER         kqArrayCastWrapperRedim, 4
        CHECKED_FORWARDER kqArrayCastWrapperInsert, 5, 16
        FORWARDER         kqArrayCastWrapperRemove, 6
        FORWARDER         kqArrayCastWrapperSort, 7
        FORWARDER         kqArrayCastWrapperSortWith, 8
        FORWARDER         kqArrayCastWrapperIndexOf, 9
        FORWARDER         kqArrayCastWrapperShuffle, 10
        FORWARDER         kqArrayCastWrapperUBound, 11
        FORWARDER         kqArrayCastWrapperElementSize, 15

        .section .note.GNU-stack, "", @progbits
