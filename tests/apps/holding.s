# Workers' Run handlers as compiled code makes them.
# HoldingRun(thread) holds a string, an object and a Dictionary in its frame
# (TakeHoldings fills them) and yields for ever inside a protected region; the
# region's handler, its clean-up, releases what the frame holds and passes
# the exception on.
# SwallowingRun(thread) yields inside a protected region whose handler only
# releases the exception it caught (its variable keeps the address), and then
# yields for ever outside the region.
.include "kqmarkers.inc"

        .text
        .globl HoldingRun
HoldingRun:
        push %ebp
        mov %esp, %ebp
        sub $24, %esp
        movl $0, -4(%ebp)
        movl $0, -8(%ebp)
        movl $0, -12(%ebp)
        movl $0, -16(%ebp)
        KQ_TRY
        lea -16(%ebp), %eax
        push %eax
        lea -12(%ebp), %eax
        push %eax
        lea -8(%ebp), %eax
        push %eax
        call TakeHoldings
        add $12, %esp
1:
        call YieldToNextThread
        jmp 1b
        KQ_END_TRY
        KQ_CATCH -4, 2f
        pushl -8(%ebp)
        call RuntimeUnlockString
        add $4, %esp
        pushl -12(%ebp)
        call RuntimeUnlockObject
        add $4, %esp
        pushl -16(%ebp)
        call RuntimeUnlockObject
        add $4, %esp
        KQ_PASS_ON -4
2:
        leave
        ret

        .globl SwallowingRun
SwallowingRun:
        push %ebp
        mov %esp, %ebp
        sub $8, %esp
        movl $0, -4(%ebp)
        KQ_TRY
1:
        call YieldToNextThread
        jmp 1b
        KQ_END_TRY
        KQ_CATCH -4, 2f
        pushl -4(%ebp)
        call RuntimeUnlockObject
        add $4, %esp
2:
        call YieldToNextThread
        jmp 2b

        .section .note.GNU-stack, "", @progbits
