// kqCallCatchingExceptions(function, argument) -> the exception caught, or 0.
// It carries the markers of ExceptionMarkers.h around its call as compiled
// code does: a jump over the marker value 0x412 opens the protected region,
// 0x413 closes it, and 0x411 is the handler, whose exception variable lies at
// -4 from the frame and whose code follows the marker's 13 bytes. The raise
// stores the exception there with a reference and makes the called function
// return into the handler; in normal flow the jump over the handler lands in
// the same place, with the variable still 0.

        .text
        .globl  kqCallCatchingExceptions
        .type   kqCallCatchingExceptions, @function
        .globl  kqCallCatchingExceptionsEnd
        .p2align 4
kqCallCatchingExceptions:
        pushl   %ebp
        movl    %esp, %ebp
        subl    $4, %esp
        movl    $0, -4(%ebp)
        andl    $-16, %esp
        subl    $12, %esp
        .byte   0xE9
        .long   4
        .long   0x412
        pushl   12(%ebp)
        call    *8(%ebp)
        .byte   0xE9
        .long   4
        .long   0x413
        .byte   0xE9
        .long   1f - (. + 4)
        .long   0x411
        .word   0
        .word   -4
1:
        movl    -4(%ebp), %eax
        leave
        ret
kqCallCatchingExceptionsEnd:
        .size   kqCallCatchingExceptions, . - kqCallCatchingExceptions

        .section .note.GNU-stack, "", @progbits
