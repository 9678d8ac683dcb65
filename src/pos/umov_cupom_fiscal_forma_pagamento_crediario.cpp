#include "pos/umov_cupom_fiscal_forma_pagamento_crediario.h"

#include "common/arredondamento.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "pos/dialogos/empresa_frente_caixa.h"
#include "pos/usenha_prevencao_frente_caixa.h"
#include "sales/rotinas_venda.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace zx {
namespace crediario_cupom {

// The customer's due-date terms come with the row (the payment screen reads the same customer).
const char kSqlCliente[] =
    "SELECT CL.CADASTRO, CL.NOME, CL.ENDERECO, CL.NUMERO_ENDERECO, CL.BAIRRO, CI.NOME "
    "NOME_CIDADE, CI.ESTADO ESTADO, CL.TIPO_CLIENTE,\n"
    "       CL.CLI_LIMITE_DEBITO_CREDIARIO, CL.CLI_PRAZO_VENCIMENTO_CREDIARIO, "
    "CL.CLI_DIA_VENCIMENTO_CREDIARIO\n"
    "FROM CAD_PESSOA CL\n"
    "LEFT OUTER JOIN CAD_CIDADE CI ON(CI.CADASTRO = CL.CIDADE)\n"
    "WHERE CL.CADASTRO = :CADASTRO";

}  // namespace crediario_cupom

Tfrmmov_cupom_fiscal_forma_pagamento_crediario::Tfrmmov_cupom_fiscal_forma_pagamento_crediario(
    TrocaPagamento troca, QWidget* parent)
    : JanelaCreditoCliente(QStringLiteral("frmmov_cupom_fiscal_forma_pagamento_crediario"),
                           QStringLiteral("Informações do Crediário"), std::move(troca),
                           crediario_cupom::kSqlCliente,
                           QStringLiteral("Cliente no Crediário não Informado. Verifique..."),
                           parent) {
    lblparcelas = new QLabel(QStringLiteral("Parcelas"), this);
    lblparcelas->setObjectName(QStringLiteral("lblparcelas"));
    edtparcelas = new QLineEdit(QStringLiteral("1"), this);
    edtparcelas->setObjectName(QStringLiteral("edtparcelas"));
    edtparcelas->setAlignment(Qt::AlignRight);
    edtparcelas->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), this));
    formulario_->addRow(lblparcelas, edtparcelas);
    const bool informa = liga_empresa_frente_caixa("INFORMA_PARCELA_CREDIARIO_ECF");
    lblparcelas->setVisible(informa);
    edtparcelas->setVisible(informa);
    setTabOrder(edtvalor, edtparcelas);
    setTabOrder(edtparcelas, btnok);
}

double Tfrmmov_cupom_fiscal_forma_pagamento_crediario::limite_cliente() const {
    return numero_cliente("CLI_LIMITE_DEBITO_CREDIARIO");
}

double Tfrmmov_cupom_fiscal_forma_pagamento_crediario::divida_cliente() {
    return calcula_saldo_devedor_cliente();
}

void Tfrmmov_cupom_fiscal_forma_pagamento_crediario::preenche_cliente() {
    edtendereco->setText(texto_cliente("ENDERECO") + QStringLiteral(", ") +
                         texto_cliente("NUMERO_ENDERECO"));
}

std::vector<QDate> Tfrmmov_cupom_fiscal_forma_pagamento_crediario::vencimentos(bool dia_fixo,
                                                                               int dia,
                                                                               int parcelas) {
    const QDate primeiro =
        dia_fixo && dia > 0 ? calcula_proxima_data_dia(dia) : relogio().date().addDays(30);
    return vencimentos_parcelas_livres(primeiro, parcelas);
}

std::vector<double> Tfrmmov_cupom_fiscal_forma_pagamento_crediario::valores(double valor,
                                                                            int parcelas) {
    std::vector<double> v(static_cast<size_t>(parcelas), arredonda_valor(valor / parcelas));
    double soma = 0;
    for (double p : v) {
        soma += p;
    }
    if (!v.empty() && arredonda_valor(soma) != arredonda_valor(valor)) {
        v.back() = arredonda_valor(v.back() + arredonda_valor(valor - soma));
    }
    return v;
}

std::unique_ptr<db::ClientDataSet> Tfrmmov_cupom_fiscal_forma_pagamento_crediario::parcelas(
    double valor, int quantidade) const {
    using Tipo = db::ColumnInfo::Type;
    auto cds = std::make_unique<db::ClientDataSet>();
    cds->addFieldDef({"CONDICAO_PAGAMENTO", Tipo::Integer});
    cds->addFieldDef({"DESCRICAO_CONDICAO_PAGAMENTO", Tipo::String, 50});
    cds->addFieldDef({"PARCELA", Tipo::Integer});
    cds->addFieldDef({"EMISSAO", Tipo::Date});
    cds->addFieldDef({"VENCIMENTO", Tipo::Date});
    cds->addFieldDef({"DIAS", Tipo::Integer});
    cds->addFieldDef({"VALOR", Tipo::Numeric, 18, 2});
    cds->createDataSet();
    const QDate emissao = ui::leData(troca_.data_emissao_documento).value_or(QDate());
    const std::vector<QDate> datas = vencimentos(
        texto_cliente("CLI_PRAZO_VENCIMENTO_CREDIARIO") == QLatin1String("Vencimento p/ Dia Fixo"),
        static_cast<int>(numero_cliente("CLI_DIA_VENCIMENTO_CREDIARIO")), quantidade);
    const std::vector<double> partes = valores(valor, quantidade);
    for (int i = 0; i < quantidade; ++i) {
        cds->append();
        cds->fieldByName("PARCELA").setValue(db::Value(i + 1));
        if (emissao.isValid()) {
            cds->fieldByName("EMISSAO").setValue(db::Value(emissao));
            cds->fieldByName("DIAS").setValue(
                db::Value(static_cast<int>(emissao.daysTo(datas[i]))));
        }
        cds->fieldByName("VENCIMENTO").setValue(db::Value(datas[i]));
        cds->fieldByName("VALOR").setValue(db::Value(partes[i]));
        cds->post();
    }
    return cds;
}

void Tfrmmov_cupom_fiscal_forma_pagamento_crediario::confere_limite(double valor) {
    const double saldo = saldo_disponivel();
    if (valor <= 0 || arredonda_valor(valor) <= arredonda_valor(saldo) || limite_cliente() <= 0) {
        return;
    }
    // Off-line the balance counts as 0: only the password lets such a customer buy on credit.
    if (liga_empresa_frente_caixa("USA_SENHA_VENDA_CREDIARIO")) {
        senha_prevencao_confirmada = false;
        if (pede_senha_prevencao_frente_caixa()) {
            return;
        }
    }
    recusa(saldo <= 0 ? QStringLiteral("Não há Saldo Disponível no Crediário. Verifique...")
                      : QStringLiteral("O Valor no Crediário não Pode ser Maior que R$  ") +
                            mostra_valor(saldo) + QStringLiteral(". Verifique..."),
           edtvalor);
}

void Tfrmmov_cupom_fiscal_forma_pagamento_crediario::btnokClick() {
    const double valor =
        valor_digitado(QStringLiteral("Valor do Crediário do Cliente Inválido. Verifique..."));
    confere_limite(valor);
    bool inteiro = false;
    const int quantidade = edtparcelas->text().trimmed().toInt(&inteiro);
    if (!inteiro || quantidade < 1) {
        recusa(QStringLiteral("Quantidade de Parcelas não Informado ou Inválido. Verifique..."),
               edtparcelas);
    }
    troca_.valor_total_documento = valor;
    if (valor > 0) {
        if (liga_empresa_frente_caixa("CONSULTA_HISTORICO_CLIENTE") && frente_caixa_on_line() &&
            !situacao_financeira_permite_venda(troca_.cliente_selecionado, valor, 0, this)) {
            throw Abort();
        }
        troca_.cds_parcelas_crediario = LinhasTroca(parcelas(valor, quantidade));
    }
    troca_.quantidade_parcelas_crediario = quantidade;
    confirma();
}

}  // namespace zx
