#pragma once
// The invoice header's references by code (customer, salesman, natures, carrier, accounts,
// agreement ...): one table of members, each with its query, the fields it fills, the lookup's
// seed and flags, its test and its registration window, served by the code-field family's
// entry points (button or F4, F3, a code typed into the field). The members with side effects
// (customer, first nature, carrier with its vehicle) and the series rule live here too.

#include "forms/codigos_cabecalho.h"
#include "platform/ui/fonte_dados.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QLineEdit;
class QTabWidget;
class QWidget;

namespace zx::db {
class ClientDataSet;
class Value;
}  // namespace zx::db
namespace zx::ui {
class Janela;
}

namespace zx {

class NotaFiscalVenda;
class ReferenciasNota;

// One row of a query by column name (empty: no row).
inline std::map<QString, db::Value> le_linha_nota(const char* sql, const std::vector<std::pair<const char*, db::Value>>& params) {
    return forms::le_linha_codigo(sql, params);
}

// The nature fits the invoice customer's state (true as well when either is unknown); false
// after telling the user why.
bool valida_natureza_operacao_estado_cliente(const QString& natureza, db::ClientDataSet& nota);

// The series a window of the document kind keeps: one of the company's series of another kind
// becomes the kind's own (`trocada` tells).
int serie_do_documento(const QString& modelo_documento_fiscal, int serie, bool* trocada = nullptr);


class CabecalhoNota : public forms::CodigosCabecalho, public ui::OuvinteDados {
public:
    using Membro = forms::MembroCodigo;  // one row of the table of references

    // Installs every member whose code edit (`edt<member>`) the window has; `editavel` answers
    // whether the invoice is being typed or changed and may be saved.
    CabecalhoNota(ui::Janela* janela, NotaFiscalVenda& nf, std::function<bool()> editavel);
    ~CabecalhoNota() override;

    ReferenciasNota& referencias() { return *referencias_; }
    void avisoDados(ui::AvisoDados aviso, int campo) override;

    // The header references of the window, if they were installed.
    static CabecalhoNota* da(QObject* janela);

    // Members with side effects.
    void aplicaCliente(int codigo);
    void aplicaNatureza01(const db::Value& codigo, bool digitado);
    void aplicaTransportadora(int codigo, bool digitado);
    // The plate fields and their lookups, enabled only where plates apply.
    void habilitaPlacas();
    // The vehicle (trailer) plate lookup of the carrier.
    void consultaPlaca(bool reboque);
    // F4 in the extra observations: a sales legislation's text appended, ended by a line break.
    void acrescentaLegislacao();
    // Series typed: SERIE and the next NUMERO of it.
    void serieDigitada(const QString& texto);
    // Leaving the series: a series of another kind is replaced (number 0). Returns the series
    // and number the window should show.
    std::pair<int, int> saiSerie();

    // The page control and its pages by caption (spaces around ignored).
    QTabWidget* paginas() const;
    int pagina(const QString& legenda) const;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void trava() override;
    void antesCadastro(const Membro& m) override;
    void depoisCadastro(const Membro& m) override;
    db::Value valorLimpo(const char* destino) const override;
    db::Value ajusta(const char* destino, const db::Value& valor) const override;

private:
    NotaFiscalVenda& nf_;
    ReferenciasNota* referencias_ = nullptr;
    std::shared_ptr<ui::FonteDados> fonte_;
};

}  // namespace zx
