
heart
   

star

