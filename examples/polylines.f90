! SPDX-License-Identifier: GPL-2.0-or-later
! A client of libphfc in Fortran, the same drawing as the C one: a workstation, three coloured
! polylines and a text, a second to look at them, then the workstation and PHIGS closed.
program polylines
  use phfc
  implicit none
  real :: framex(5) = [100., 700., 700., 100., 100.]
  real :: framey(5) = [100., 100., 500., 500., 100.]
  real :: zigzagx(6) = [150., 250., 350., 450., 550., 650.]
  real :: zigzagy(6) = [200., 400., 200., 400., 200., 400.]
  real :: crossx(2) = [400., 400.]
  real :: crossy(2) = [150., 450.]

  call popph(0, 0)
  call popwk(1, ' ', 0, 5)   ! type 5: a 15-inch screen of 800 x 600 pixels
  call psplci(4)             ! green
  call ppl(5, framex, framey)
  call psplci(2)             ! red
  call ppl(6, zigzagx, zigzagy)
  call psplci(6)             ! blue
  call ppl(2, crossx, crossy)
  call pstxci(3)             ! yellow
  call ptx(120., 560., 'PHFC from Fortran', 17)
  call sleep(1)
  call pclwk(1)
  call pclph()
end program polylines
