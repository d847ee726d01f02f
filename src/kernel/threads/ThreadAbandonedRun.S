// kqAbandonedRunReturn: a run-time function of an abandoned Run returns here
// with the application's stack, of any alignment; kqLeaveAbandonedRun never
// returns, so the stack is only aligned for its call.

        .text
        .globl  kqAbandonedRunReturn
        .type   kqAbandonedRunReturn, @function
        .p2align 4
kqAbandonedRunReturn:
        andl    $-16, %esp
        call    kqLeaveAbandonedRun
        .size   kqAbandonedRunReturn, . - kqAbandonedRunReturn

        .section .note.GNU-stack, "", @progbits
