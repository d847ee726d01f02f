// The shared tail of the entries of ForeignCodeEntry.h, reached by the
// entry's jump with the plug-in function in %eax and the caller's return
// address at the top of the stack, the caller's arguments above it. It notes
// the call (kqForeignEntryEnter: the slot of the return address and the
// caller's frame) and makes the function return into kqForeignEntryReturn
// instead, then jumps to it: the function finds its arguments where the
// caller put them, whatever their number, and removes what it would remove.
// The return asks kqForeignEntryLeave where to go on, which is the caller
// unless a raise chose the caller's handler, and keeps the function's result.

        .text
        .globl  kqForeignEntryCommon
        .type   kqForeignEntryCommon, @function
        .p2align 4
kqForeignEntryCommon:
        pushl   %eax
        pushl   %ebp
        leal    8(%esp), %ecx
        pushl   %ecx
        call    kqForeignEntryEnter
        addl    $8, %esp
        popl    %ecx
        testl   %eax, %eax
        jz      1f
        movl    $kqForeignEntryReturn, (%esp)
1:
        jmp     *%ecx
        .size   kqForeignEntryCommon, . - kqForeignEntryCommon

        .globl  kqForeignEntryReturn
        .type   kqForeignEntryReturn, @function
        .p2align 4
kqForeignEntryReturn:
        pushl   %edx
        pushl   %eax
        leal    8(%esp), %ecx
        pushl   %ecx
        call    kqForeignEntryLeave
        addl    $4, %esp
        movl    %eax, %ecx
        popl    %eax
        popl    %edx
        jmp     *%ecx
        .size   kqForeignEntryReturn, . - kqForeignEntryReturn

        .section .note.GNU-stack, "", @progbits
