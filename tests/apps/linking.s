# Reaches every kind of link the loader makes: run-time functions spelled in
# any case, called and taken as addresses; a library function called from two
# places; addresses in the data and code blocks; and a string constant.
        .text
        .globl Main
Main:
        push    %ebp
        mov     %esp, %ebp
        push    $from_data                      # data-block address
        call    "__kqlib_libc.so.6__puts"
        add     $4, %esp
        mov     $PrintFromCode, %eax            # code-block address
        call    *%eax
        push    $__kqstr_constant               # string constant
        call    runtimelockstring               # run-time function, relative call
        add     $4, %esp
        push    %eax
        mov     $STRINGTOCSTRING, %eax          # run-time function, absolute address
        call    *%eax
        push    %eax
        call    "__kqlib_libc.so.6__puts"
        add     $4, %esp
        call    RuntimeUnlockString
        add     $4, %esp
        pop     %ebp
        ret

        .globl PrintFromCode
PrintFromCode:
        push    $from_code
        call    "__kqlib_libc.so.6__puts"
        add     $4, %esp
        ret

        .data
from_data:
        .asciz  "linked a data address"
from_code:
        .asciz  "linked a code address"
        .balign 4
__kqstr_constant:
        .long   0, 0, 27, 22, 0x600
        .byte   22
        .asciz  "linked a string record"
