# <BEGIN_XML>
#<RavidiDorodur><LayoutData/><Controls><Control><Parameter Name="value">a%NUM
# b</Parameter></Control>
# <Control name="Nothing Known"/></Controls></RavidiDorodur>
# <END_XML>
