#pragma once
// A code field of a registration window that answers F4 (its lookup) and F3 (the registration
// of what it points to) itself; the window finds it on the focused control.

#include <QObject>

#include <functional>
#include <utility>

namespace zx::forms {

class CampoComTeclas {
public:
    virtual ~CampoComTeclas() = default;
    virtual void consulta() = 0;
    virtual void cadastro() = 0;
};

// F4 and F3 of a control, kept as a child of it so the window finds them when it has the focus.
class TeclasDoCampo : public QObject, public CampoComTeclas {
public:
    TeclasDoCampo(QObject* controle, std::function<void()> consulta, std::function<void()> cadastro)
        : QObject(controle), consulta_(std::move(consulta)), cadastro_(std::move(cadastro)) {}
    void consulta() override { consulta_(); }
    void cadastro() override { cadastro_(); }

private:
    std::function<void()> consulta_, cadastro_;
};

}  // namespace zx::forms
