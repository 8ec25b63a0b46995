#pragma once

#include <norvane/gui/controls/button_ex.h>

/// A button with a down arrow at its right edge. What drops down is its owner's business.
class NORVANE_API NDropDownButton : public NButtonEx {
public:
    bool DrawItem(int id, DRAWITEMSTRUCT* item) override;

    /// False keeps the host's skin from drawing the button's face.
    virtual void EnableSkin(bool enable);

protected:
    void DrawNormalButton(DRAWITEMSTRUCT* item, NButtonState* state) override;
    void DrawFlatButton(DRAWITEMSTRUCT* item, NButtonState* state) override;

    bool m_bSkinEnabled = true;
};
