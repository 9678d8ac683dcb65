/*
 * Runs the receipt lookup in two phases kept apart by abrindo_. While it is true, textoSelecao
 * returns a SELECT limited to the newest receipts, aposConsulta orders them and showEvent chooses
 * the newest; showEvent then clears it, and later searches use the plain SELECT with the modes of
 * the declaration. A typed date is checked in ajustaPesquisa and bound in parametros.
 */
#include "finance/receivables/ucons_recibo.h"

#include "app/registro_telas.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/consulta.h"
#include "forms/estado_consulta.h"
#include "platform/db/provider.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"

#include <QDate>
#include <QShowEvent>

#include <optional>

namespace zx::receber {
namespace {

// Positions in c.modos; modoAtual and the mode given to ajustaPesquisa are compared with them.
enum ModoRecibo { Pessoa = 0, Emissao = 1 };

const QString kTelaConsultaRecibo = QStringLiteral("frmcons_recibo");
const QString kTituloConsultaRecibo = QStringLiteral("Consulta dos Recibos");
// Shared by the declaration, minimo_registros_consulta and the opening SELECT, so the first page
// has one size in all three.
constexpr int kPrimeiraPaginaRecibo = 19;

const char* const kColunasRecibo =
    "R.EMPRESA, R.NUMERO AS CADASTRO, R.NUMERO, R.EMISSAO, CAST(P.NOME AS VARCHAR(80)) AS NOME_PESSOA, "
    "R.REFERENCIA, R.TIPO, R.VALOR";
const char* const kOrigemRecibo = " FROM MOV_RECIBO R LEFT JOIN CAD_PESSOA P ON P.CADASTRO = R.PESSOA";

forms::DeclaracaoConsulta declaracao_recibos() {
    forms::DeclaracaoConsulta c;
    c.tela = kTelaConsultaRecibo;
    c.sem_novo = true;  // the documents are made in their own windows
    c.titulo = kTituloConsultaRecibo;
    c.tabela = "MOV_RECIBO";
    c.por_empresa = true;
    c.expressao_empresa = "R.EMPRESA";
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.expressao_inativo = "";
    c.expressao_codigo = "R.NUMERO";
    c.titulo_codigo = QStringLiteral("Nº Recibo");
    c.campo_descricao = "NOME_PESSOA";
    c.titulo_descricao = QStringLiteral("Razão Social / Nome da Pessoa");
    c.minimo_registros = kPrimeiraPaginaRecibo;
    c.descricao_inicial = false;
    c.colunas = {{"CADASTRO", QStringLiteral("Nº Recibo"), 70},
                 {"EMISSAO", QStringLiteral("Emissão"), 75},
                 {"NOME_PESSOA", QStringLiteral("Razão Social / Nome da Pessoa"), 260},
                 {"REFERENCIA", QStringLiteral("Referência"), 220},
                 {"TIPO", QStringLiteral("Tipo"), 70},
                 {"VALOR", QStringLiteral("Valor"), 90, true, QStringLiteral(",0.00")}};
    auto emissao = forms::modo_pesquisa("cbdata_emissao", "Pesquisar pela Data Emissão ( F3 )", Qt::Key_F3, "R.EMISSAO",
                                        "EMISSAO", "P.NOME, R.NUMERO", "NOME_PESSOA;NUMERO", 10);
    emissao.tipo_prompt = QStringLiteral("ftDate");
    c.modos = {forms::modo_pesquisa("cbpessoa", "Pesquisar pela Pessoa ( F2 )", Qt::Key_F2, "P.NOME", "NOME_PESSOA",
                                    "R.EMISSAO, R.NUMERO", "EMISSAO;NUMERO", 80),
               emissao};
    return c;
}

class Tfrmcons_recibo : public forms::JanelaConsulta {
public:
    explicit Tfrmcons_recibo(QWidget* pai) : forms::JanelaConsulta(declaracao_recibos(), pai) {}

protected:
    // The window opens on the company's 19 newest receipts, the newest chosen.
    void antesDaConsulta() override {
        minimo_registros_consulta = kPrimeiraPaginaRecibo;
        texto_retorno.clear();
        abrindo_ = true;
    }

    std::string textoSelecao() const override {
        if (!abrindo_) {
            return std::string("SELECT ") + kColunasRecibo + kOrigemRecibo;
        }
        // FIRST cuts after the inner ORDER BY, so the highest numbers survive: with receipts 1 to
        // 50 in a company, 50 down to 32 come back. The outer alias is R again, so names such as
        // R.NUMERO still resolve outside.
        return std::string("SELECT * FROM (SELECT FIRST ") + std::to_string(kPrimeiraPaginaRecibo) + " " + kColunasRecibo + kOrigemRecibo +
               " WHERE R.EMPRESA = :EMPRESA ORDER BY R.EMPRESA DESC, R.NUMERO DESC) R";
    }

    void parametros(db::Provider& p) const override {
        if (modoAtual() == Emissao) {
            const std::optional<QDate> d = ui::leData(texto_retorno.trimmed());
            // Text that gives no valid date falls back to 1 January of year 1, so PESQUISA gets a
            // real date in either case.
            p.param("PESQUISA") = d && d->isValid() ? *d : QDate(1, 1, 1);
        }
    }

    QString ajustaPesquisa(int m, const QString& t) override {
        if (m != Emissao) {
            return t;
        }
        const std::optional<QDate> d = ui::leData(t.trimmed());
        if (!d || !d->isValid()) {
            mostra_mensagem(QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."));
            // Abort leaves the method after the message, so a bad date is not returned as a search
            // value. A good one is rewritten by formataData, which gives the text one format
            // however it was typed.
            throw Abort();
        }
        return ui::formataData(*d);
    }

    void aposConsulta() override {
        if (abrindo_) {
            ordena_abertura_consulta(dataSet(), "NUMERO");
        }
    }

    void showEvent(QShowEvent* e) override {
        // The base class handles the event first; the newest receipt is chosen after that, and
        // abrindo_ is cleared last. A later show event finds it false and leaves the current row
        // alone.
        forms::JanelaConsulta::showEvent(e);
        if (abrindo_) {
            escolhe_mais_recente_consulta(dataSet());
            abrindo_ = false;
        }
    }

    void aposSelecionar() override {
        // An empty list returns 0, so codigo_retorno does not keep an older number.
        codigo_retorno = dataSet().isEmpty() ? 0 : dataSet().fieldByName("NUMERO").asInteger();
    }

private:
    bool abrindo_ = false;
};

}  // namespace

void registra_consulta_recibo() {
    registerScreen(kTelaConsultaRecibo, kTituloConsultaRecibo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcons_recibo>(pai);
    });
}

}  // namespace zx::receber
