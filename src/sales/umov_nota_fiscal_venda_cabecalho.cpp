// The invoice header's lookups, field exits and the checks that go with them, written apart
// from the window: the references themselves are the table of members of CabecalhoNota,
// installed when the window is made; here are the exits and the new invoice's defaults.

#include "sales/umov_nota_fiscal_venda.h"

#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/ligacao_campo.h"
#include "sales/cabecalho_nota.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/referencias_nota.h"

#include <QApplication>
#include <QLineEdit>

namespace zx {

bool Tfrmmov_nota_fiscal_venda::tecla_campo_cabecalho(const QString&, int) {
    // F3 and F4 are answered by the code fields themselves.
    return false;
}

void Tfrmmov_nota_fiscal_venda::consulta_campo_cabecalho(const QString&) {
    // The lookup buttons are answered by the code fields themselves.
}

void Tfrmmov_nota_fiscal_venda::saida_campo_cabecalho(const QString& nome) {
    CabecalhoNota* c = CabecalhoNota::da(this);
    if (!c || !emEdicao() || !permite_gravar_tela) {
        return;
    }
    const bool valor = nome == QLatin1String("edtvalor_frete") || nome == QLatin1String("edtvalor_seguro") ||
                       nome == QLatin1String("edtvalor_despesa");
    if (valor || nome == QLatin1String("edtaliquota_iss")) {
        // What was typed goes into the row before the totals are worked out; a value left as it
        // was stays as stored, never read back from the text it is shown as.
        if (ui::LigacaoCampo* l = ligacao(nome)) {
            l->confirmaPendente();
        }
        db::ClientDataSet& n = nota().cdsnota_fiscal_venda;
        if (n.state() == db::ClientDataSet::State::Browse) {
            n.edit();
        }
        if (valor) {
            n.fieldByName("TOTAL_NOTA").setValue(calcula_total_nota(n));
        } else {
            nota().calcula_valor_iss();
        }
        return;
    }
    if (nome != QLatin1String("edtserie")) {
        return;
    }
    // A series of another kind of document becomes the kind's own, and the invoice of that
    // series and number is shown, or a new one started.
    auto* serie = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtserie")));
    // Passing through a stored invoice's series changes nothing: renumbering would turn the
    // invoice being changed into a new one and drop what was typed in it.
    bool lida = false;
    const int digitada = serie->text().trimmed().toInt(&lida);
    const db::Value guardada = nota().cdsnota_fiscal_venda.fieldByName("SERIE").oldValue();
    if (lida && !guardada.isNull() && digitada == guardada.asInteger()) {
        return;
    }
    db::ClientDataSet& n = nota().cdsnota_fiscal_venda;
    auto* edtnumero = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtnumero")));
    // Where the user is going: already the focus while the series' own exit runs.
    const bool paraNumero = QApplication::focusWidget() == edtnumero;
    // Another series starts the invoice of that series anew: what was typed in the one shown is
    // dropped only when the user says so.
    if (alterado()) {
        const QString pergunta =
            estado_registro_nota() == 0
                ? QStringLiteral("O Sistema Detectou que os Dados da Nota Fiscal foram Alterados.\r\rDesejas Realmente "
                                 "Desfazer as Alterações e Iniciar uma Nota Fiscal na Série %1 ?")
                : QStringLiteral("O Sistema Detectou que a Nota Fiscal não foi Salvo.\r\rDesejas Realmente Desfazer a "
                                 "Inclusão e Iniciar uma Nota Fiscal na Série %1 ?");
        if (!mostra_confirmacao(pergunta.arg(serie->text().trimmed()))) {
            serie->setText(n.fieldByName("SERIE").asString());
            serie->setModified(false);
            return;
        }
    }
    if (n.state() == db::ClientDataSet::State::Browse) {
        n.edit();
    }
    c->serieDigitada(serie->text());
    const auto [s, numero] = c->saiSerie();
    n.fieldByName("SERIE").setValue(s);
    edtnumero->setText(QString::number(numero));
    edtnumero->setModified(true);
    edtnumeroExit();
    // Moving into the number field to open one of that series' invoices keeps the cursor there:
    // starting the new invoice takes it to the customer, where the number would be typed.
    if (paraNumero && edtnumero->isEnabled() && !edtnumero->hasFocus()) {
        edtnumero->setFocus(Qt::OtherFocusReason);
        edtnumero->selectAll();
    }
}

void Tfrmmov_nota_fiscal_venda::novo_registro_cabecalho() {
    CabecalhoNota* c = CabecalhoNota::da(this);
    if (!c) {
        return;
    }
    const std::pair<const char*, const char*> padroes[] = {
        {"transportadora", "TRANSPORTADORA_PADRAO_NFE"}, {"modalidade_frete", "MODALIDADE_FRETE_NFE"},
        {"instrucao_cobranca", "INSTRUCAO_COBRANCA_NFE"}, {"indicador_forma_pagamento", "FORMA_PAGAMENTO_NFE"},
        {"centro_custo", "CENTRO_CUSTO_NFE"},             {"plano_contas", "PLANO_CONTAS_NFE"},
        {"vendedor", "VENDEDOR_PADRAO_NFE"},
    };
    for (const auto& [membro, coluna] : padroes) {
        const db::Field* f = dm->qryempresa.findField(coluna);
        const db::Value v = f ? f->value() : db::Value();
        // The payment indicator is taken only when the company names one.
        if (qstrcmp(coluna, "FORMA_PAGAMENTO_NFE") == 0 && v.asString().trimmed().isEmpty()) {
            continue;
        }
        c->aplicaPadrao(QString::fromLatin1(membro), v);
    }
}

void Tfrmmov_nota_fiscal_venda::valida_cabecalho_complementar() {}

int Tfrmmov_nota_fiscal_venda::ano_nota_referenciada() const {
    CabecalhoNota* c = CabecalhoNota::da(const_cast<Tfrmmov_nota_fiscal_venda*>(this));
    return c ? c->referencias().ano_nota_referenciada : 0;
}

}  // namespace zx
