theta=0.2, omega=0, phi=0
c=0.5, g=1.07, w=0.666666666666667

c 0.01
-- Damped driven pendulum (continuous): best seen in a phase plot.
dtheta=omega
domega=-c*omega-math.sin(theta)+g*math.cos(phi)
dphi=w
theta=dtheta
omega=domega
phi=dphi
