! SPDX-License-Identifier: LGPL-2.1-or-later
! The application binding of libphfc for Fortran: each entry by its name without the trailing
! underscore, with the arguments it takes. Numbers the entry takes as values pass by value;
! arrays, texts and the error indicator pass by reference. Matrices are 3 x 3, row by row.
module phfc
  use, intrinsic :: iso_c_binding, only: c_int, c_float, c_char
  implicit none
  private
  public :: popph, pclph, popwk, pclwk, psvwi, pclear, pevmm, pswkw, pswkv, ppl, ptx, &
            psplci, pstxci, pscr, pslwsc, psln, pschh, pstxfn, pstxal

  interface
    ! Open PHIGS; the error file number and the buffer size are not used.
    subroutine popph(errfil, bufsiz) bind(c, name='popph_')
      import :: c_int
      integer(c_int), value :: errfil, bufsiz
    end subroutine

    ! Close PHIGS.
    subroutine pclph() bind(c, name='pclph_')
    end subroutine

    ! Open workstation wkid of type wktype; the connection is not used.
    subroutine popwk(wkid, conid, conlen, wktype) bind(c, name='popwk_')
      import :: c_int, c_char
      integer(c_int), value :: wkid
      character(kind=c_char), intent(in) :: conid(*)
      integer(c_int), value :: conlen, wktype
    end subroutine

    subroutine pclwk(wkid) bind(c, name='pclwk_')
      import :: c_int
      integer(c_int), value :: wkid
    end subroutine

    ! Make workstation wkid current.
    subroutine psvwi(wkid) bind(c, name='psvwi_')
      import :: c_int
      integer(c_int), value :: wkid
    end subroutine

    subroutine pclear() bind(c, name='pclear_')
    end subroutine

    ! The view mapping of a window (xmin, xmax, ymin, ymax) onto a viewport, row by row: a
    ! matrix(3, 3) of Fortran's receives its transpose. The library never writes errind.
    subroutine pevmm(window, viewport, errind, matrix) bind(c, name='pevmm_')
      import :: c_int, c_float
      real(c_float), intent(in) :: window(4), viewport(4)
      integer(c_int), intent(inout) :: errind
      real(c_float), intent(out) :: matrix(9)
    end subroutine

    subroutine pswkw(wkid, xmin, xmax, ymin, ymax) bind(c, name='pswkw_')
      import :: c_int, c_float
      integer(c_int), value :: wkid
      real(c_float), value :: xmin, xmax, ymin, ymax
    end subroutine

    ! Workstation viewport in metres.
    subroutine pswkv(wkid, xmin, xmax, ymin, ymax) bind(c, name='pswkv_')
      import :: c_int, c_float
      integer(c_int), value :: wkid
      real(c_float), value :: xmin, xmax, ymin, ymax
    end subroutine

    ! Polyline through the first n points of x and y.
    subroutine ppl(n, x, y) bind(c, name='ppl_')
      import :: c_int, c_float
      integer(c_int), value :: n
      real(c_float), intent(in) :: x(*), y(*)
    end subroutine

    ! Text of exactly the first length characters of text, at (x, y).
    subroutine ptx(x, y, text, length) bind(c, name='ptx_')
      import :: c_int, c_float, c_char
      real(c_float), value :: x, y
      character(kind=c_char), intent(in) :: text(*)
      integer(c_int), value :: length
    end subroutine

    ! Polyline colour 1 to 32.
    subroutine psplci(coli) bind(c, name='psplci_')
      import :: c_int
      integer(c_int), value :: coli
    end subroutine

    ! Text colour 1 to 32.
    subroutine pstxci(coli) bind(c, name='pstxci_')
      import :: c_int
      integer(c_int), value :: coli
    end subroutine

    ! Colour representation of entry 5 to 32, components 0 to 1.
    subroutine pscr(wkid, coli, red, green, blue) bind(c, name='pscr_')
      import :: c_int, c_float
      integer(c_int), value :: wkid, coli
      real(c_float), value :: red, green, blue
    end subroutine

    subroutine pslwsc(lwidth) bind(c, name='pslwsc_')
      import :: c_float
      real(c_float), value :: lwidth
    end subroutine

    subroutine psln(ltype) bind(c, name='psln_')
      import :: c_int
      integer(c_int), value :: ltype
    end subroutine

    ! Character height in metres.
    subroutine pschh(chh) bind(c, name='pschh_')
      import :: c_float
      real(c_float), value :: chh
    end subroutine

    ! Text font 0 to 5.
    subroutine pstxfn(font) bind(c, name='pstxfn_')
      import :: c_int
      integer(c_int), value :: font
    end subroutine

    subroutine pstxal(txalh, txalv) bind(c, name='pstxal_')
      import :: c_int
      integer(c_int), value :: txalh, txalv
    end subroutine
  end interface
end module phfc
