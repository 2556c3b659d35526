		public void	Reset()
		{
			KorvaneProxy.doCall( fInterfaceID, 0 );
		}

		public Sint32	Count(ref Sint32 outValue, string name)
		{
			object prm_obj_0 = outValue;
			Sint32 theResultValue = (Sint32)KorvaneProxy.doCall( fInterfaceID, 1, prm_obj_0, name );
			outValue = (Sint32) prm_obj_0;
			return theResultValue;
		}

		public bool	Find(WorldPt point, ref object found, short flags)
		{
			object prm_obj_1 = found;
			bool theResultValue = (bool)KorvaneProxy.doCall( fInterfaceID, 2, point, prm_obj_1, flags );
			found = (object) prm_obj_1;
			return theResultValue;
		}

		public object	Data()
		{
			return (object)KorvaneProxy.doCall( fInterfaceID, 3 );
		}

		public double	Measure(double x, uint theObj, ref string lockValue, short inValue, byte outValue)
		{
			object prm_obj_2 = lockValue;
			double theResultValue = (double)KorvaneProxy.doCall( fInterfaceID, 4, x, theObj, prm_obj_2, inValue, outValue );
			lockValue = (string) prm_obj_2;
			return theResultValue;
		}

		public string	Name(Sint32 Undefined0)
		{
			return (string)KorvaneProxy.doCall( fInterfaceID, 5, Undefined0 );
		}

		public HXHandle	Handle(QNObjectHandle h, ref object error, ref object text, ref object bytes)
		{
			object prm_obj_1 = error;
			object prm_obj_2 = text;
			object prm_obj_3 = bytes;
			HXHandle theResultValue = (HXHandle)KorvaneProxy.doCall( fInterfaceID, 6, h, prm_obj_1, prm_obj_2, prm_obj_3 );
			error = (object) prm_obj_1;
			text = (object) prm_obj_2;
			bytes = (object) prm_obj_3;
			return theResultValue;
		}

		public void	Keywords(Sint32 @params, bool @checked, ref TransformMatrix matrix, object data)
		{
			object prm_obj_2 = matrix;
			KorvaneProxy.doCall( fInterfaceID, 7, @params, @checked, prm_obj_2, data );
			matrix = (TransformMatrix) prm_obj_2;
		}

		public bool	Flags(ushort a, short b, sbyte c, byte d, uint e, Sint32 f, double g, WorldPt3 v, EFolderSpecifier s, ushort u, byte y)
		{
			return (bool)KorvaneProxy.doCall( fInterfaceID, 8, a, b, c, d, e, f, g, v, s, u, y );
		}

		public object	Helper(ref object record, object label)
		{
			object prm_obj_0 = record;
			object theResultValue = (object)KorvaneProxy.doCall( fInterfaceID, 9, prm_obj_0, label );
			record = (object) prm_obj_0;
			return theResultValue;
		}

		public void	Reference(ref WorldPt corner)
		{
			object prm_obj_0 = corner;
			KorvaneProxy.doCall( fInterfaceID, 10, prm_obj_0 );
			corner = (WorldPt) prm_obj_0;
		}

