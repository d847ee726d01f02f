# Recurse(depth), a method as compiled code makes one: the stack check comes
# first, and the body lies in a protected region whose handler ends the
# frame's work and passes the exception on to its caller's handler.
# NoteFrame(frame) is told each frame; RanOn() counts the frames that went on
# after their recursive call returned.
.include "kqmarkers.inc"

        .text
        .globl Recurse
Recurse:
        push %ebp
        mov %esp, %ebp
        sub $72, %esp
        movl $0, -4(%ebp)
        KQ_TRY
        call RuntimeStackCheck
        push %ebp
        call NoteFrame
        add $4, %esp
        mov 8(%ebp), %eax
        inc %eax
        push %eax
        call Recurse
        add $4, %esp
        call RanOn
        KQ_END_TRY
        KQ_CATCH -4, 1f
        KQ_PASS_ON -4
1:
        leave
        ret

        .section .note.GNU-stack, "", @progbits
