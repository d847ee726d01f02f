// The shared tail of the entries of unresolved imports: called (through an
// entry's jump) by compiled code with the entry's number in %eax. It keeps a
// standard frame, so the frame walk of the raise goes from it straight on to
// the compiled caller's frame and finds that caller's handler; the raise then
// redirects this frame's return into the handler. The caller's arguments are
// left where they are, and it gets 0 whatever it expected.

        .text
        .globl  kqUnresolvedImportCommon
        .type   kqUnresolvedImportCommon, @function
        .p2align 4
kqUnresolvedImportCommon:
        pushl   %ebp
        movl    %esp, %ebp
        andl    $-16, %esp
        subl    $12, %esp
        pushl   %eax
        call    kqRaiseUnresolvedImport
        leave
        xorl    %eax, %eax
        xorl    %edx, %edx
        ret
        .size   kqUnresolvedImportCommon, . - kqUnresolvedImportCommon

        .section .note.GNU-stack, "", @progbits
