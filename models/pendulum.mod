theta=0.2, omega=0, phi=0
c=0.5, g=1.07, w=0.666666666666667

c 0.01
-- A damped pendulum driven by g*cos(phi) (continuous): best seen in a phase plot of theta and omega.
dtheta=omega
domega=-c*omega-math.sin(theta)+g*math.cos(phi)
dphi=w
theta=dtheta
omega=domega
phi=dphi
