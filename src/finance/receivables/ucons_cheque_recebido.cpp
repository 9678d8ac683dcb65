#include "finance/receivables/ucons_cheque_recebido.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "finance/receivables/rotinas_receber.h"
#include "common/geradores.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/consulta.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"

#include <QDate>
#include <QShowEvent>

#include <optional>

namespace zx::receber {
namespace {

enum Modo { Cliente = 0, Titular = 1, Vencimento = 2 };

const QString kTelaConsulta = QStringLiteral("frmcons_cheque_recebido");
const QString kTituloConsulta = QStringLiteral("Consulta dos Cheques dos Clientes");
constexpr int kPrimeiraPagina = 19;

const char* const kColunas =
    "CH.EMPRESA, CH.NUMERO_CHEQUE AS CADASTRO, CH.NUMERO, CH.CLIENTE, CH.NOME_CLIENTE, CH.TITULAR, CH.BANCO, "
    "CAST(B.NOME AS VARCHAR(50)) AS NOME_BANCO, CH.AGENCIA, CH.NUMERO_CONTA, CH.NUMERO_CHEQUE, CH.VENCIMENTO, "
    "CH.VALOR, CH.STATUS";
const char* const kOrigem = " FROM MOV_CHEQUE_RECEBIDO CH LEFT JOIN CAD_BANCO B ON B.CADASTRO = CH.BANCO";

// The caller's filter word and its condition; the statuses are the system's own words.
std::string condicao_filtro() {
    static const std::pair<const char*, const char*> kFiltros[] = {
        {"CLIENTE", "CH.CLIENTE = :CLIENTE"},
        {"PENDENTE E CHEQUE S/ FUNDO", "((CH.STATUS = 'Pendente') OR (CH.STATUS = 'Cheque s/ Fundo'))"},
        {"PENDENTE", "CH.STATUS = 'Pendente'"},
        {"DEPOSITO PENDENTE", "CH.STATUS = 'Depósito Pendente'"},
        {"DEPOSITO LIBERADO", "CH.STATUS = 'Depósito Liberado'"},
        {"REPASSADO", "CH.STATUS = 'Repassado'"},
        {"DEVOLVIDO", "CH.STATUS = 'Devolvido'"}};
    const QString palavra = filtro_relatorio.trimmed();
    for (const auto& [p, c] : kFiltros) {
        if (palavra == QString::fromUtf8(p)) {
            return c;
        }
    }
    return {};
}

forms::DeclaracaoConsulta declaracao_cheques() {
    forms::DeclaracaoConsulta c;
    c.tela = kTelaConsulta;
    c.titulo = kTituloConsulta;
    c.tabela = "MOV_CHEQUE_RECEBIDO";
    c.por_empresa = true;
    c.expressao_empresa = "CH.EMPRESA";
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.expressao_inativo = "";
    c.expressao_codigo = "CH.NUMERO_CHEQUE";
    c.titulo_codigo = QStringLiteral("Nº Cheque");
    c.campo_descricao = "NOME_CLIENTE";
    c.titulo_descricao = QStringLiteral("Nome do Cliente");
    c.minimo_registros = kPrimeiraPagina;
    c.descricao_inicial = false;
    c.colunas = {{"NOME_CLIENTE", QStringLiteral("Nome do Cliente"), 200},
                 {"TITULAR", QStringLiteral("Nome do Títular do Cheque"), 200},
                 {"NOME_BANCO", QStringLiteral("Nome do Banco"), 130},
                 {"CADASTRO", QStringLiteral("Nº Cheque"), 70},
                 {"VENCIMENTO", QStringLiteral("Vencto"), 70},
                 {"VALOR", QStringLiteral("Valor"), 80, true, QStringLiteral(",0.00")},
                 {"STATUS", QStringLiteral("Status"), 110}};
    auto vencimento = forms::modo_pesquisa("cbdata_vencimento", "Pesquisar pela Data Vencimento ( F4 )", Qt::Key_F4, "CH.VENCIMENTO",
                           "VENCIMENTO", "CH.NOME_CLIENTE, CH.NUMERO", "NOME_CLIENTE;NUMERO", 10);
    vencimento.tipo_prompt = QStringLiteral("ftDate");
    c.modos = {forms::modo_pesquisa("cbcliente", "Pesquisar pelo Cliente ( F2 )", Qt::Key_F2, "CH.NOME_CLIENTE", "NOME_CLIENTE",
                    "CH.VENCIMENTO, CH.NUMERO", "VENCIMENTO;NUMERO", 80),
               forms::modo_pesquisa("cbtitular", "Pesquisar pelo Títular ( F3 )", Qt::Key_F3, "CH.TITULAR", "TITULAR",
                    "CH.VENCIMENTO, CH.NUMERO", "VENCIMENTO;NUMERO", 80),
               vencimento};
    return c;
}

class Tfrmcons_cheque_recebido : public forms::JanelaConsulta {
public:
    explicit Tfrmcons_cheque_recebido(QWidget* pai) : forms::JanelaConsulta(declaracao_cheques(), pai) {}

protected:
    // The window opens on the company's newest cheques: the 19 highest numbers, listed oldest
    // first with the newest chosen. They are read from a window of numbers below the
    // generator's next one, widened until it holds them, so the key index is walked upwards
    // and never the whole table sorted.
    void antesDaConsulta() override {
        minimo_registros_consulta = kPrimeiraPagina;
        texto_retorno.clear();
        abrindo_ = true;
        const long long proximo = consulta_proximo_codigo(dm->Firebird, QStringLiteral("MOV_CHEQUE_RECEBIDO"));
        const std::string filtro = condicao_filtro();
        long long largura = 4 * kPrimeiraPagina;
        desde_ = 0;
        for (;;) {
            desde_ = proximo - largura;
            if (desde_ <= 0) {
                desde_ = 0;
                break;
            }
            db::Statement st(dm->Firebird, "SELECT COUNT(*) FROM (SELECT FIRST " + std::to_string(kPrimeiraPagina) +
                                               " 1 AS X" + kOrigem + " WHERE CH.EMPRESA = :EMPRESA AND CH.NUMERO >= :DESDE" +
                                               (filtro.empty() ? "" : " AND " + filtro) + ")");
            st.param("EMPRESA") = empresa_atual;
            st.param("DESDE") = desde_;
            if (filtro_relatorio.trimmed() == QLatin1String("CLIENTE")) {
                st.param("CLIENTE") = cliente_selecionado;
            }
            st.execute();
            const int n = st.next() ? st.field(0).asInteger() : 0;
            st.close();
            if (n >= kPrimeiraPagina) {
                break;
            }
            largura *= 8;
        }
    }

    std::string textoSelecao() const override {
        if (!abrindo_) {
            return std::string("SELECT ") + kColunas + kOrigem;
        }
        const std::string filtro = condicao_filtro();
        return std::string("SELECT * FROM (SELECT FIRST ") + std::to_string(kPrimeiraPagina) + " " + kColunas +
               kOrigem + " WHERE CH.EMPRESA = :EMPRESA AND CH.NUMERO >= :DESDE" + (filtro.empty() ? "" : " AND " + filtro) +
               " ORDER BY CH.EMPRESA DESC, CH.NUMERO DESC) CH";
    }

    std::string condicao() const override { return abrindo_ ? std::string() : condicao_filtro(); }

    // The customer's code is a parameter, never text of the statement.
    void parametros(db::Provider& p) const override {
        if (abrindo_) {
            p.param("DESDE") = desde_;
        }
        if (filtro_relatorio.trimmed() == QLatin1String("CLIENTE")) {
            p.param("CLIENTE") = cliente_selecionado;
        }
        if (modoAtual() == Vencimento) {
            p.param("PESQUISA") = parametro_data_pesquisa(texto_retorno);
        }
    }

    QString ajustaPesquisa(int m, const QString& t) override {
        if (m != Vencimento) {
            return t;
        }
        return data_pesquisa_consulta(t, QStringLiteral("Data do Vencimento não Informado ou Inválido. Verifique..."));
    }

    void aposConsulta() override {
        if (abrindo_) {
            ordena_abertura_consulta(dataSet(), "NUMERO");
        }
    }

    void showEvent(QShowEvent* e) override {
        forms::JanelaConsulta::showEvent(e);
        if (abrindo_) {
            escolhe_mais_recente_consulta(dataSet());
            abrindo_ = false;
        }
    }

    void aposSelecionar() override {
        db::ClientDataSet& ds = dataSet();
        if (ds.isEmpty()) {
            codigo_retorno = 0;
            return;
        }
        codigo_retorno = ds.fieldByName("NUMERO").asInteger();
        banco_cheque_selecionado = ds.fieldByName("BANCO").asInteger();
        agencia_cheque_selecionado = ds.fieldByName("AGENCIA").asString();
        conta_cheque_selecionado = ds.fieldByName("NUMERO_CONTA").asString();
        numero_cheque_selecionado = ds.fieldByName("NUMERO_CHEQUE").asInteger();
    }

private:
    bool abrindo_ = false;
    long long desde_ = 0;
};

}  // namespace

void registra_consulta_cheque_recebido() {
    registerScreen(kTelaConsulta, kTituloConsulta, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcons_cheque_recebido>(pai);
    });
}

}  // namespace zx::receber
