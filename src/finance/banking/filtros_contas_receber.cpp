/*
 * Builds the code filter declarations shared by the receivable reports and runs the pair of
 * controls that sets their monthly interest. The full list is made by asking for each row by key,
 * so a row has one definition whether a report takes all of them or only a few. The interest
 * controls go through three stages: they are created, reset to the company's rate and read back
 * when the report is validated. The company's rate and days of grace come from the company query
 * in dm.
 */
#include "finance/banking/filtros_contas_receber.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/numero_editado.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

#include <algorithm>
#include <optional>

#include <stdexcept>

namespace zx::bancario {

namespace {

// The texts for the screen go through fromUtf8 because some carry accents: read as Latin-1, the
// "ç" of "Cobrança" would come out as two characters. Whatever is not set here keeps the default
// of FiltroCodigo, and the callers change the returned copy where a row differs.
forms::FiltroCodigo linha_filtro_receber(const char* chave, const char* legenda, const char* rotulo,
                                         const char* assunto, const char* tabela, const char* coluna,
                                         const char* cadastro, const char* consulta) {
    forms::FiltroCodigo f;
    f.chave = QLatin1String(chave);
    f.legenda = QString::fromUtf8(legenda);
    f.rotulo = QString::fromUtf8(rotulo);
    f.assunto = QString::fromUtf8(assunto);
    f.tabela = tabela;
    f.coluna = QString::fromUtf8(coluna);
    f.tela_cadastro = QLatin1String(cadastro);
    f.tela_consulta = QLatin1String(consulta);
    return f;
}

}  // namespace

std::vector<forms::FiltroCodigo> filtros_contas_receber(const QString& coluna_cliente) {
    std::vector<forms::FiltroCodigo> v;
    // "cliente" has to stay first, because the customer column is put into v.front() after the
    // loop.
    for (const char* chave : {"cliente", "vendedor", "rota", "instrucao_cobranca", "centro_custo", "plano_contas", "conta"}) {
        v.push_back(filtro_conta_receber(QLatin1String(chave)));
    }
    v.front().coluna = coluna_cliente;
    return v;
}

forms::FiltroCodigo filtro_conta_receber(const QString& chave) {
    if (chave == QLatin1String("cliente") || chave == QLatin1String("vendedor")) {
        const bool cliente = chave == QLatin1String("cliente");
        forms::FiltroCodigo f =
            cliente ? linha_filtro_receber("cliente", "Cliente", "Cliente", "Cliente", "CAD_PESSOA", "R.CLIENTE",
                                           "frmcad_pessoa", "frmcons_pessoa")
                    : linha_filtro_receber("vendedor", "Vendedor", "Vendedor", "Vendedor", "CAD_PESSOA", "R.VENDEDOR",
                                           "frmcad_pessoa", "frmcons_pessoa");
        f.campo_nome = "NOME";
        f.por_empresa = false;
        if (!cliente) {
            // A seller belongs to one company or, without one, to all.
            f.condicao_busca = "(VEN_EMPRESA = :EMPRESA OR VEN_EMPRESA IS NULL)";
        }
        // Customers and sellers share CAD_PESSOA, so the role column is what tells one from the
        // other.
        f.coluna_papel = cliente ? "TIPO_CLIENTE" : "TIPO_VENDEDOR";
        f.papel = cliente ? QStringLiteral("Cliente") : QStringLiteral("Vendedor");
        f.papel_ao_filtrar = false;
        return f;
    }
    if (chave == QLatin1String("rota")) {
        forms::FiltroCodigo f = linha_filtro_receber("rota", "Rota", "Rota", "Rota do Cliente", "CAD_ROTA", "CL.CLI_ROTA",
                                                     "frmcad_rota", "frmcons_rota");
        f.por_empresa = false;
        return f;
    }
    if (chave == QLatin1String("instrucao_cobranca")) {
        return linha_filtro_receber("instrucao_cobranca", "Instrução de Cobrança", "Instrução Cobrança",
                                    "Instrução de Cobrança", "CAD_INSTRUCAO_COBRANCA", "R.INSTRUCAO_COBRANCA",
                                    "frmcad_instrucao_cobranca", "frmcons_instrucao_cobranca");
    }
    if (chave == QLatin1String("centro_custo")) {
        return linha_filtro_receber("centro_custo", "Centro de Custo", "Centro Custo", "Centro de Custo",
                                    "CAD_CENTRO_CUSTO", "R.CENTRO_CUSTO", "frmcad_centro_custo", "frmcons_centro_custo");
    }
    if (chave == QLatin1String("plano_contas")) {
        return forms::filtro_plano_contas_relatorio(QStringLiteral("R.PLANO_CONTAS"));
    }
    // After this test the key can only be "conta". An unknown key throws instead of giving back an
    // empty row, so a mistyped one shows up as soon as the row is asked for.
    if (chave != QLatin1String("conta")) {
        throw std::invalid_argument("filtro de contas a receber desconhecido: " + chave.toStdString());
    }
    forms::FiltroCodigo f = linha_filtro_receber("conta", "Conta Boleto Bancário", "Conta", "Conta", "CAD_CONTA",
                                                 "R.CONTA_BOLETO_BANCARIO", "frmcad_conta", "frmcons_conta");
    // Each pair is a text and the account column that goes with it. Branch 1234 with digit 5 and
    // account 678 with digit 9 read, in this order, ",  Agencia 1234-5,  Nº Conta 678-9".
    f.complementos_descricao = {{QStringLiteral(",  Agencia "), "AGENCIA"},
                                {QStringLiteral("-"), "DIGITO_AGENCIA"},
                                {QStringLiteral(",  Nº Conta "), "NUMERO_CONTA"},
                                {QStringLiteral("-"), "DIGITO_NUMERO_CONTA"}};
    f.coluna_papel = "GERA_BOLETO_BANCARIO";
    f.texto_papel = QStringLiteral(" não está configurado para Gerar Boleto. Verifique...");
    f.papel_ao_filtrar = false;
    f.filtro_consulta = QStringLiteral("GERA BOLETO BANCARIO");
    return f;
}

TaxaJurosRelatorio cria_taxa_juros(QGroupBox* grupo, int largura) {
    TaxaJurosRelatorio t;
    t.cbcalcular = new QCheckBox(QStringLiteral("Calcular"), grupo);
    t.cbcalcular->setObjectName(QStringLiteral("cbcalcular_juros_por_dia_atraso"));
    t.edttaxa = new QLineEdit(grupo);
    t.edttaxa->setObjectName(QStringLiteral("edttaxa_juros_mensal"));
    t.edttaxa->setAlignment(Qt::AlignRight);
    t.edttaxa->setFixedWidth(largura);
    // toggled fires only when the tick changes. A newly made pair is unticked with its edit
    // enabled, so limpa_taxa_juros has to run to bring the two into step.
    QObject::connect(t.cbcalcular, &QCheckBox::toggled, t.edttaxa, &QWidget::setEnabled);
    return t;
}

void limpa_taxa_juros(const TaxaJurosRelatorio& t) {
    t.cbcalcular->setChecked(true);
    // Set directly because setChecked(true) on a box already ticked emits no signal.
    t.edttaxa->setEnabled(true);
    // Without dm or without the column the rate shown is zero.
    const db::Field* taxa = dm ? dm->qryempresa.findField("TAXA_JUROS_MENSAL") : nullptr;
    ui::mostraNumero(t.edttaxa, taxa ? taxa->asFloat() : 0.0, 2);
}

double valida_taxa_juros(const TaxaJurosRelatorio& t) {
    if (!t.cbcalcular->isChecked()) {
        return 0;
    }
    // Left as shown, the company's rate counts as stored, not as its two decimals.
    if (!ui::numeroAlterado(t.edttaxa)) {
        // A company rate of 2.375 shown with two decimals still counts as 2.375 here; a box with
        // no value behind it gives 0.
        return ui::numeroEditado(t.edttaxa, 2).valor.value_or(0.0);
    }
    // The leading zero lets an empty box read as 0, meaning no interest, instead of being refused;
    // "5" becomes "05", the same value.
    const std::optional<double> taxa = ui::leNumero(QStringLiteral("0") + t.edttaxa->text());
    if (!taxa) {
        mostra_mensagem(QStringLiteral("Percentual da Taxa de Juros Inválido. Verifique..."));
        t.edttaxa->setFocus();
        // The throw leaves the caller without a rate, so the focus is set before it.
        throw Abort();
    }
    return *taxa;
}

int carencia_juros_empresa() {
    // A stored -3 gives 0 and a stored 5 gives 5. The company query must exist by now, since dm is
    // used directly.
    return std::max(0, dm->qryempresa.fieldByName("DIAS_ATRAZO_TAXA_JUROS_MENSAL").asInteger());
}

}  // namespace zx::bancario
