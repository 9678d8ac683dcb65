#pragma once
// A registration window keyed by a typed code with an edit mask (the operation natures, the
// service list, and the trees whose unfilled lower groups are stored as blanks: the chart of
// accounts, the product structure): the code keeps every group at its width, whichever way it
// reached the row (typed, chosen or written by the edit), and a code typed in part is refused.

#include "forms/cadastro.h"
#include "forms/uconsulta.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/ligacao_campo.h"

#include <QLineEdit>

#include <utility>

namespace zx::catalogos {

template <class Base>
class ComChaveMascarada : public Base {
public:
    // `tipo`: the code's field word of the input prompt; `mascara`: the key edit's mask.
    template <class... Args>
    ComChaveMascarada(QString tipo, const QString& mascara, Args&&... args)
        : Base(std::forward<Args>(args)...), tipo_(std::move(tipo)) {
        this->edtcadastro()->setInputMask(mascara + QStringLiteral(";_"));
        // In a tree, blank lower groups make the code of a higher level.
        ui::marcaCodigoMascarado(this->edtcadastro(), tipo_ == QLatin1String("plano contas") ||
                                                          tipo_ == QLatin1String("estrutura produto"));
        normaliza();
    }

    static bool temDigito(const QString& s) {
        for (QChar c : s) {
            if (c.isDigit()) {
                return true;
            }
        }
        return false;
    }

protected:
    QString chaveDigitada() const override {
        if (ui::recusaCodigoIncompleto(this->edtcadastro())) {
            return {};
        }
        const QString t = this->edtcadastro()->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
        return temDigito(t) ? preenche_codigo_mascarado(tipo_, t) : QString();
    }
    void novoRegistro() override {
        Base::novoRegistro();
        auto& f = this->dataSet().fieldByName("CADASTRO");
        if (!f.isNull()) {
            f.setValue(preenche_codigo_mascarado(tipo_, f.asString()));
        }
    }
    void aposAbrir() override {
        Base::aposAbrir();
        normaliza();
    }
    bool chaveEmBranco() override { return !temDigito(this->dataSet().fieldByName("CADASTRO").asString()); }

private:
    // The edit's own text drops the blank positions: what it writes goes in the stored form.
    void normaliza() {
        if (auto* f = this->dataSet().findField("CADASTRO")) {
            f->onSetText = [tipo = tipo_](db::Field& c, const QString& t) {
                c.setValue(temDigito(t) ? db::Value(preenche_codigo_mascarado(tipo, t)) : db::Value());
            };
        }
    }

    QString tipo_;
};

}  // namespace zx::catalogos
