! SPDX-License-Identifier: GPL-2.0-or-later
! Every interface of the Fortran module phfc called once, with values that the test finds again
! in the display files and on standard output: two workstations, the view mapping printed row by
! row, a colour of its own, a polyline, a clear and a text, then both closed and PHIGS too.
program fortran_entries
  use phfc
  use, intrinsic :: iso_c_binding, only: c_int, c_float
  implicit none
  real(c_float) :: window(4) = [0.0, 10.0, 0.0, 20.0]
  real(c_float) :: viewport(4) = [0.0, 0.5, 0.0, 0.25]
  real(c_float) :: matrix(9) = 0
  real(c_float) :: xs(3) = [1.0, 5.0, 9.0]
  real(c_float) :: ys(3) = [2.0, 18.0, 2.0]
  integer(c_int) :: errind = 7

  call popph(0, 0)
  call popwk(1, ' ', 0, 5)
  call popwk(2, ' ', 0, 5)
  call psvwi(1)
  call pevmm(window, viewport, errind, matrix)
  print '(9F9.4, I3)', matrix, errind
  call pswkw(1, 0.0, 1.0, 0.0, 1.0)
  call pswkv(1, 0.0, 0.4, 0.0, 0.3)
  call pscr(1, 7, 1.0, 0.5, 0.0)
  call psplci(7)
  call pslwsc(3.0)
  call psln(2)
  call ppl(3, xs, ys)
  call pclear()
  call pstxci(2)
  call pschh(0.02)
  call pstxfn(1)
  call pstxal(2, 1)
  call ptx(5.0, 10.0, 'Fortran', 7)
  call pclwk(2)
  call pclwk(1)
  call pclph()
end program
