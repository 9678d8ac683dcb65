/*
 * Builds the CT-e lookup from a declaration (columns, search modes) and a window class that writes
 * the query, its conditions and its parameters. antesDaConsulta raises abrindo_, which makes
 * textoSelecao read only the highest numbers; showEvent drops it, and later readings take the
 * whole table. The status restriction is copied from the global when the window is made, while the
 * company condition follows the F4 box at each reading. condicao() and parametros() test the same
 * two facts, so they must change together.
 */
#include "transport/ucons_conhecimento_transporte.h"

#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/consulta.h"
#include "forms/estado_consulta.h"
#include "platform/db/provider.h"
#include "platform/ui/abort.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QShowEvent>
#include <QTableView>

#include <string>

namespace zx::transporte {
namespace {

// The values are positions in c.modos, so the recipient mode has to stay first there and the date
// mode second. A search by number is no mode of the list: modoAtual() is then below zero.
enum ModoConsultaCte { kModoDestinatarioCte = 0, kModoEmissaoCte = 1 };

const int kPrimeiraPaginaCte = 19;

// NUMERO goes out twice, as CADASTRO for the grid and under its own name for the client indexes.
// The opening's derived table exposes these names only, so a column used by a condition, a mode or
// its order has to be in this list.
const char* const kColunasConsultaCte =
    "C.EMPRESA, C.SERIE, C.NUMERO, C.NUMERO AS CADASTRO, C.EMISSAO, C.NOME_DESTINATARIO, "
    "C.FONE_DESTINATARIO, C.TOTAL, C.STATUS";

forms::DeclaracaoConsulta declaracao_conhecimentos() {
    forms::DeclaracaoConsulta c;
    c.tela = QStringLiteral("frmcons_conhecimento_transporte");
    c.sem_novo = true;  // the documents are made in their own windows
    c.titulo = QStringLiteral("Consulta dos Conhecimentos de Transporte Eletrônicos");
    c.tabela = "MOV_CONHECIMENTO_TRANSPORTE";
    // The company is a condition of the member's: the all-companies box drops it.
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.expressao_inativo = "";
    c.expressao_codigo = "C.NUMERO";
    c.titulo_codigo = QStringLiteral("Número");
    c.campo_descricao = "NOME_DESTINATARIO";
    c.titulo_descricao = QStringLiteral("Razão Social / Nome do Destinatário");
    c.colunas = {{"SERIE", QStringLiteral("Série"), 40},
                 {"CADASTRO", QStringLiteral("Número"), 60},
                 {"EMISSAO", QStringLiteral("Emissão"), 75},
                 {"NOME_DESTINATARIO", c.titulo_descricao, 260},
                 {"FONE_DESTINATARIO", QStringLiteral("Fone"), 90},
                 {"TOTAL", QStringLiteral("Total"), 80, true, QStringLiteral(",0.00")},
                 {"STATUS", QStringLiteral("Status"), 110}};
    // The order among equal dates is written twice, as SQL columns and as dataset field names: a
    // change to one needs the same change in the other.
    auto emissao = forms::modo_pesquisa(
        "cbemissao", "Pesquisar pela Data Emissão ( F3 )", Qt::Key_F3, "C.EMISSAO", "EMISSAO",
        "C.NOME_DESTINATARIO, C.NUMERO, C.SERIE", "NOME_DESTINATARIO;NUMERO;SERIE", 10);
    emissao.tipo_prompt = QStringLiteral("ftDate");
    c.modos = {forms::modo_pesquisa("cbdestinatario", "Pesquisar pelo Destinatário ( F2 )",
                                    Qt::Key_F2, "C.NOME_DESTINATARIO", "NOME_DESTINATARIO",
                                    "C.EMISSAO, C.NUMERO, C.SERIE", "EMISSAO;NUMERO;SERIE", 70),
               emissao};
    c.descricao_inicial = false;
    c.minimo_registros = kPrimeiraPaginaCte;
    c.minimo_abertura = 0;
    c.codigo_estrito = true;
    return c;
}

class Tfrmcons_conhecimento_transporte : public forms::JanelaConsulta {
public:
    explicit Tfrmcons_conhecimento_transporte(QWidget* pai)
        : forms::JanelaConsulta(declaracao_conhecimentos(), pai),
          status_(status_consulta_conhecimento) {
        cbtodas_empresas_ =
            new QCheckBox(QStringLiteral("Listar CTEs de Todas as Empresas ( F4 )"), this);
        cbtodas_empresas_->setObjectName(QStringLiteral("cbtodas_empresas"));
        // With two modes declared the box goes in at position 2, right after two items of the
        // body's last row. If that last item is no box layout, nothing is inserted.
        if (auto* linha =
                qobject_cast<QBoxLayout*>(corpo()->itemAt(corpo()->count() - 1)->layout())) {
            linha->insertWidget(static_cast<int>(declaracao().modos.size()), cbtodas_empresas_);
        }
        connect(cbtodas_empresas_, &QCheckBox::clicked, this,
                [this] { executa([this] { todasEmpresasClick(); }); });
        // setChecked() emits no clicked signal, so the key has to call todasEmpresasClick()
        // itself; the list is read once by either way.
        defineTecla(Qt::Key_F4, [this] {
            cbtodas_empresas_->setChecked(!cbtodas_empresas_->isChecked());
            todasEmpresasClick();
        });
    }
    ~Tfrmcons_conhecimento_transporte() override { status_consulta_conhecimento.clear(); }

protected:
    // With the box cleared, condicao() gives at least the company condition, so the WHERE that
    // textoSelecao writes for the opening has text after it.
    void antesDaConsulta() override {
        cbtodas_empresas_->setChecked(false);
        texto_retorno.clear();
        abrindo_ = true;
    }

    // With a status and the box clear this gives "C.STATUS = :STATUS_CONSULTA AND C.EMPRESA =
    // :EMPRESA"; with no status and the box ticked it gives an empty text.
    std::string condicao() const override {
        std::string c;
        if (!status_.isEmpty()) {
            c = "C.STATUS = :STATUS_CONSULTA";
        }
        if (!todas()) {
            c += std::string(c.empty() ? "" : " AND ") + "C.EMPRESA = :EMPRESA";
        }
        return c;
    }

    // The opening: the company's 19 highest numbers, in a table of their own that the family's
    // conditions then read as they read the whole one.
    std::string textoSelecao() const override {
        const std::string de = " FROM MOV_CONHECIMENTO_TRANSPORTE C";
        if (!abrindo_) {
            return std::string("SELECT ") + kColunasConsultaCte + de;
        }
        // The descending order stands inside the derived table because FIRST cuts there: outside
        // it, the rows kept would not have to be the highest numbers. The outer alias is C again,
        // so that expressions such as C.EMISSAO fit both forms of the query.
        return std::string("SELECT * FROM (SELECT FIRST ") + std::to_string(kPrimeiraPaginaCte) +
               " " + kColunasConsultaCte + de + " WHERE " + condicao() +
               " ORDER BY C.NUMERO DESC, C.SERIE DESC) C";
    }

    // A parameter is set under the very test that puts its name into the condition.
    void parametros(db::Provider& p) const override {
        if (!status_.isEmpty()) {
            p.param("STATUS_CONSULTA") = status_;
        }
        if (!todas()) {
            p.param("EMPRESA") = empresa_atual;
        }
        if (modoAtual() == kModoEmissaoCte) {
            // A row's key is its timestamp: the date is its first ten characters.
            p.param("PESQUISA") = parametro_data_pesquisa(texto_retorno.trimmed().left(10));
        }
    }

    // Only the date mode converts the text typed; the recipient and number searches pass it on
    // unchanged.
    QString ajustaPesquisa(int m, const QString& t) override {
        if (m != kModoEmissaoCte) {
            return t;
        }
        return data_pesquisa_consulta(
            t, QStringLiteral(
                   "Data da Emissão do Conhecimento não Informado ou Inválido. Verifique..."));
    }

    // Numbers can repeat between series, so the series breaks the tie. The index is put in use for
    // the number search only; a search by mode keeps its own order.
    void aposConsulta() override {
        dataSet().addIndex("IDXNUMERO", "NUMERO;SERIE");
        if (modoAtual() < 0) {
            dataSet().setIndexName("IDXNUMERO");
        }
    }

    // With the F4 box ticked the row may belong to another company, so number and series alone
    // would not identify it. An empty list hands back 0 and an empty series, not the values of an
    // earlier lookup.
    void aposSelecionar() override {
        const bool vazio = dataSet().isEmpty();
        empresa_retorno = vazio ? 0 : dataSet().fieldByName("EMPRESA").asInteger();
        serie_documento = vazio ? QString() : dataSet().fieldByName("SERIE").asString();
    }

    // The newest row is picked on the opening only; a show with the flag down leaves the selected
    // row alone.
    void showEvent(QShowEvent* e) override {
        forms::JanelaConsulta::showEvent(e);
        if (abrindo_) {
            escolhe_mais_recente_consulta(dataSet());
            abrindo_ = false;
        }
    }

private:
    bool todas() const { return cbtodas_empresas_->isChecked(); }

    // The list again, in the direction and from the text it has.
    void todasEmpresasClick() {
        try {
            executa_consulta();
        } catch (const Abort&) {
            // Refused (a code search holding letters): the box as the list still is.
            cbtodas_empresas_->setChecked(!cbtodas_empresas_->isChecked());
            // Thrown on, so the focus stays where it is and the caller still learns of the
            // refusal.
            throw;
        }
        grade()->setFocus();
    }

    QString status_;
    QCheckBox* cbtodas_empresas_ = nullptr;
    bool abrindo_ = false;
};

}  // namespace

std::unique_ptr<QDialog> cria_consulta_conhecimento_transporte(QWidget* pai) {
    return std::make_unique<Tfrmcons_conhecimento_transporte>(pai);
}

}  // namespace zx::transporte
