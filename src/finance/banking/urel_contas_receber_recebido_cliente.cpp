#include "finance/banking/urel_contas_receber_recebido_cliente.h"

#include "app/registro_telas.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/banking/filtros_contas_receber.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <tuple>
#include <vector>

namespace zx::bancario {

namespace {

using TipoCampoRecebido = db::ColumnInfo::Type;

const QString kTelaRecebidoCliente = QStringLiteral("frmrel_contas_receber_recebido_cliente");
const QString kTituloRecebidoCliente = QStringLiteral("Relatório das contas a receber do valor recebido por cliente");

// The four windows that end on the reference date: days back, the suffix of their parameters
// and the column they fill. They overlap and each includes both ends.
struct PeriodoRecebido {
    int dias;
    const char* sufixo;
    const char* campo;
};
const PeriodoRecebido kPeriodosRecebido[] = {
    {365, "12", "RECEBIDO_12_MESES"},
    {182, "06", "RECEBIDO_06_MESES"},
    {90, "03", "RECEBIDO_03_MESES"},
    {30, "01", "RECEBIDO_01_MES"},
};

// Every customer with a title or a payment of the company; customer 1 (the counter's
// anonymous buyer) only when chosen.
std::string sql_clientes_recebido(bool escolhido) {
    const std::string condicao = escolhido ? "CLIENTE = :CLIENTE" : "CLIENTE > 1";
    return "SELECT CLIENTE FROM MOV_CONTAS_RECEBER WHERE EMPRESA = :EMPRESA AND " + condicao +
           " UNION SELECT CLIENTE FROM MOV_IT_CONTAS_RECEBER WHERE EMPRESA = :EMPRESA AND " + condicao;
}

// One customer's sums, read through its first title: without a title there is no row.
std::string sql_cliente_recebido() {
    std::string sql = "SELECT FIRST 1 CL.NOME";
    for (const PeriodoRecebido& p : kPeriodosRecebido) {
        sql += std::string(",\n  (SELECT SUM(I.VALOR_PAGO) FROM MOV_IT_CONTAS_RECEBER I WHERE I.EMPRESA = X.EMPRESA"
                           " AND I.CLIENTE = X.CLIENTE AND I.DATA_PAGAMENTO BETWEEN :DATA_INICIAL") +
               p.sufixo + " AND :DATA_FINAL" + p.sufixo + ") RECEBIDO_" + p.sufixo;
    }
    sql +=
        ",\n  (SELECT SUM(R.SALDO_LIQUIDO) FROM MOV_CONTAS_RECEBER R WHERE R.EMPRESA = X.EMPRESA"
        " AND R.CLIENTE = X.CLIENTE) SALDO\n"
        "FROM MOV_CONTAS_RECEBER X LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = X.CLIENTE)\n"
        "WHERE X.EMPRESA = :EMPRESA AND X.CLIENTE = :CLIENTE";
    return sql;
}

forms::DeclaracaoRelatorio declaracao_recebido_cliente() {
    using report::Align;
    forms::DeclaracaoRelatorio d;
    d.tela = kTelaRecebidoCliente;
    d.titulo = kTituloRecebidoCliente;
    d.titulo_relatorio = QStringLiteral("Relatório das Contas a Receber por Cliente Recebido");
    d.caminho = forms::Caminho::A;
    d.alias = QStringLiteral("R");
    d.codigos = {filtro_conta_receber(QStringLiteral("cliente"))};
    d.opcoes = {{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}},
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
                {QStringLiteral("gbordenar"),
                 QStringLiteral(" Ordem "),
                 true,
                 {{QStringLiteral("cbordem_numerica"), QStringLiteral("Código do Cliente"), false},
                  {QStringLiteral("cbordem_alfabetica"), QStringLiteral("Nome do Cliente"), true}}}};
    const QString dinheiro = QStringLiteral(",0.00");
    d.colunas = {{QStringLiteral("Cliente"), "CLIENTE", 50, Align::Right},
                 {QStringLiteral("Nome do Cliente"), "NOME_CLIENTE", 230},
                 {QStringLiteral("Recebido\n12 meses"), "RECEBIDO_12_MESES", 75, Align::Right, dinheiro, true},
                 {QStringLiteral("Recebido\n06 meses"), "RECEBIDO_06_MESES", 75, Align::Right, dinheiro, true},
                 {QStringLiteral("Recebido\n03 meses"), "RECEBIDO_03_MESES", 75, Align::Right, dinheiro, true},
                 {QStringLiteral("Recebido\n30 dias"), "RECEBIDO_01_MES", 75, Align::Right, dinheiro, true},
                 {QStringLiteral("Saldo"), "SALDO", 75, Align::Right, dinheiro, true}};
    d.contagem = QStringLiteral("Clientes");
    return d;
}

class Tfrmrel_contas_receber_recebido_cliente : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_contas_receber_recebido_cliente(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_recebido_cliente(), pai) {
        // The reference date always applies: it heads the filter rows, with no box to untick.
        auto* gb = findChild<QGroupBox*>(QStringLiteral("gbopcao_filtro"));
        auto* grade = static_cast<QGridLayout*>(gb->layout());
        std::vector<std::tuple<QLayoutItem*, int, int, int, int>> itens;
        while (grade->count() > 0) {
            int linha = 0, coluna = 0, linhas = 0, colunas = 0;
            grade->getItemPosition(0, &linha, &coluna, &linhas, &colunas);
            itens.emplace_back(grade->takeAt(0), linha, coluna, linhas, colunas);
        }
        auto* rotulo = new QLabel(QStringLiteral("Data de Referência"), gb);
        rotulo->setObjectName(QStringLiteral("lbdata_referencia"));
        edtdata_inicial_ = new QLineEdit(gb);
        edtdata_inicial_->setObjectName(QStringLiteral("edtdata_inicial"));
        edtdata_inicial_->setFixedWidth(90);
        grade->addWidget(rotulo, 0, 0);
        grade->addWidget(edtdata_inicial_, 0, 1, Qt::AlignLeft);
        for (const auto& [item, linha, coluna, linhas, colunas] : itens) {
            grade->addItem(item, linha + 1, coluna, linhas, colunas);
        }
        // Enter goes from the date to the rows below it.
        std::vector<QWidget*> cadeia{edtdata_inicial_};
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            if (w != edtdata_inicial_ && isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) {
                cadeia.push_back(w);
            }
        }
        for (std::size_t i = 1; i < cadeia.size(); ++i) {
            setTabOrder(cadeia[i - 1], cadeia[i]);
        }

        // The date is checked before the family's own checks, and "Limpar" proposes today.
        auto* btnfiltrar = findChild<QPushButton*>(QStringLiteral("btnfiltrar"));
        disconnect(btnfiltrar, &QPushButton::clicked, this, nullptr);
        connect(btnfiltrar, &QPushButton::clicked, this, [this] {
            executa([this] {
                valida_referencia();
                btnfiltrarClick();
            });
        });
        connect(findChild<QPushButton*>(QStringLiteral("btnlimpar")), &QPushButton::clicked, this,
                [this] { limpa_referencia(); });
    }

protected:
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"CLIENTE", TipoCampoRecebido::Integer});
        t.addFieldDef({"NOME_CLIENTE", TipoCampoRecebido::String, 80});
        for (const PeriodoRecebido& p : kPeriodosRecebido) {
            t.addFieldDef({p.campo, TipoCampoRecebido::Float});
        }
        t.addFieldDef({"SALDO", TipoCampoRecebido::Float});
        t.addIndex("IDXCLIENTE", "CLIENTE");
        t.addIndex("IDXNOME", "NOME_CLIENTE;CLIENTE");
    }

    void filtra_dados() override {
        // The reference date heads the filter band.
        const QChar fim(13);
        rotulos_filtro_relatorio.prepend(QStringLiteral("Data de referência ==>") + fim);
        complemento_filtro_relatorio.prepend(QStringLiteral(" ") + fim);
        valores_filtro_relatorio.prepend(QStringLiteral(" ") + ui::formataData(referencia_) + fim);
        for (const PeriodoRecebido& p : kPeriodosRecebido) {
            defineParametro(std::string("DATA_INICIAL") + p.sufixo, referencia_.addDays(-p.dias));
            defineParametro(std::string("DATA_FINAL") + p.sufixo, referencia_);
        }

        // Of the family's filter only its parameters serve: the company and the chosen customer.
        std::vector<int> clientes;
        {
            auto lista = prepara(sql_clientes_recebido(parametros().count("CLIENTE") > 0));
            lista->execute();
            while (lista->next()) {
                clientes.push_back(lista->field(0).asInteger());
            }
        }
        db::ClientDataSet& t = tbtemp();
        auto st = prepara(sql_cliente_recebido());
        for (const int cliente : clientes) {
            st->param("CLIENTE") = cliente;
            st->execute();
            if (!st->next()) {
                continue;
            }
            double valores[5];
            bool algum = false;
            for (int i = 0; i < 5; ++i) {
                valores[i] = arredonda(st->field(i + 1).asDouble());
                algum = algum || valores[i] > 0;
            }
            if (!algum) {
                continue;
            }
            t.append();
            t.fieldByName("CLIENTE").setValue(cliente);
            t.fieldByName("NOME_CLIENTE").setValue(st->field(0));
            for (int i = 0; i < 4; ++i) {
                t.fieldByName(kPeriodosRecebido[i].campo).setValue(valores[i]);
            }
            t.fieldByName("SALDO").setValue(valores[4]);
            t.post();
        }
        st->close();
        t.setIndexName(marcada(QStringLiteral("cbordem_numerica")) ? "IDXCLIENTE" : "IDXNOME");
        t.first();
    }

    void ajusta_relatorio(report::Report& r) override {
        // Captions on two lines.
        report::Band& colunas = r.band(QStringLiteral("colunas"));
        colunas.height = 28;
        for (report::Element& e : colunas.elements) {
            if (e.kind == report::ElementKind::Line) {
                e.rect.moveTop(27);
            } else {
                e.rect.setHeight(26);
            }
        }
        r.element(QStringLiteral("resumo"), QStringLiteral("qrltotal_geral")).text =
            QStringLiteral("T.O.T.A.L.  G.E.R.A.L.  ==>");
    }

    void showEvent(QShowEvent* e) override {
        const bool primeira = !proposta_;
        proposta_ = true;
        forms::JanelaRelatorio::showEvent(e);
        if (primeira) {
            limpa_referencia();
        }
    }

private:
    void valida_referencia() {
        const std::optional<QDate> data = ui::leData(edtdata_inicial_->text());
        if (!data) {
            mostra_mensagem(QStringLiteral("Data de Referência não Informada ou Inválido. Verifique..."));
            edtdata_inicial_->setFocus();
            throw Abort();
        }
        referencia_ = *data;
    }

    void limpa_referencia() {
        edtdata_inicial_->setText(ui::formataData(relogio().date()));
        edtdata_inicial_->setFocus();
    }

    QLineEdit* edtdata_inicial_ = nullptr;
    QDate referencia_;
    bool proposta_ = false;  // the first show proposes today
};

}  // namespace

void registra_tela_contas_receber_recebido_cliente() {
    registerScreen(kTelaRecebidoCliente, kTituloRecebidoCliente, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_contas_receber_recebido_cliente>(pai);
    });
}

}  // namespace zx::bancario
