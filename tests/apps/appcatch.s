# The application's exception catch, as compiled code supplies it: the method
# _CallFunctionWithExceptionHandling(application, function) calls function
# inside a protected region; an exception that reaches it goes to AppCaught.
.include "kqmarkers.inc"

        .text
        .globl AppCatch
AppCatch:
        push %ebp
        mov %esp, %ebp
        sub $8, %esp
        movl $0, -4(%ebp)
        KQ_TRY
        call *12(%ebp)
        KQ_END_TRY
        KQ_CATCH -4, 1f
        pushl -4(%ebp)
        call AppCaught
        add $4, %esp
1:
        xor %eax, %eax
        leave
        ret
