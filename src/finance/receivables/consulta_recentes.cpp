/*
 * Opens a lookup on the highest document numbers and afterwards serves ordinary searches.
 * abrindo_, raised in antesDaConsulta and lowered at the end of the first showEvent, decides which
 * statement textoSelecao gives, whether the date is bound and whether the rows are put in order.
 * The two declaration functions build on each other: declaracao_recentes sets the common part, and
 * declaracao_lancamentos adds columns and search modes to it.
 */
#include "finance/receivables/consulta_recentes.h"

#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/estado_consulta.h"
#include "platform/db/provider.h"

#include <QDate>
#include <QShowEvent>

namespace zx::receber {

ConsultaRecentes::ConsultaRecentes(forms::DeclaracaoConsulta d, std::string colunas, std::string origem,
                                   int modo_data, QString mensagem_data, QWidget* pai)
    : forms::JanelaConsulta(std::move(d), pai),
      colunas_(std::move(colunas)),
      origem_(std::move(origem)),
      modoData_(modo_data),
      mensagemData_(std::move(mensagem_data)) {}

// The search text is shared with other lookups' code, so it is emptied before the opening; a
// leftover value has no place in a list that searches for nothing.
void ConsultaRecentes::antesDaConsulta() {
    minimo_registros_consulta = kPagina;
    texto_retorno.clear();
    abrindo_ = true;
}

std::string ConsultaRecentes::textoSelecao() const {
    if (!abrindo_) {
        return "SELECT " + colunas_ + origem_;
    }
    // The descending order makes FIRST keep the highest numbers: of documents 1 to 100 it reads
    // 100 down to 82, and aposConsulta then turns them round. The subquery is again called C, so
    // expressions written for that alias can still be used outside it.
    return "SELECT * FROM (SELECT FIRST " + std::to_string(kPagina) + " " + colunas_ + origem_ +
           " WHERE C.EMPRESA = :EMPRESA ORDER BY C.EMPRESA DESC, C.NUMERO DESC) C";
}

void ConsultaRecentes::parametros(db::Provider& p) const {
    // The opening statement has no search value, so PESQUISA is bound only for a date search made
    // after it.
    if (modoAtual() == modoData_ && !abrindo_) {
        p.param("PESQUISA") = parametro_data_pesquisa(texto_retorno);
    }
}

// A blank date lists from the first one.
QString ConsultaRecentes::ajustaPesquisa(int m, const QString& t) {
    if (m != modoData_ || t.trimmed().isEmpty()) {
        return t;
    }
    return data_pesquisa_consulta(t, mensagemData_);
}

void ConsultaRecentes::aposConsulta() {
    if (abrindo_) {
        // Sorting goes by CADASTRO, the row column shown as "Número", and not by the SQL name
        // C.NUMERO.
        ordena_abertura_consulta(dataSet(), "CADASTRO");
    }
}

void ConsultaRecentes::showEvent(QShowEvent* e) {
    forms::JanelaConsulta::showEvent(e);
    if (abrindo_) {
        escolhe_mais_recente_consulta(dataSet());
        abrindo_ = false;
    }
}

// Columns and search modes are left unset here; the caller has to add them, as
// declaracao_lancamentos does.
forms::DeclaracaoConsulta declaracao_recentes(const QString& tela, const QString& titulo, const char* tabela,
                                              const char* campo_descricao, const QString& titulo_descricao) {
    forms::DeclaracaoConsulta c;
    c.tela = tela;
    c.titulo = titulo;
    c.tabela = tabela;
    c.por_empresa = true;
    c.expressao_empresa = "C.EMPRESA";
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.expressao_inativo = "";
    c.expressao_codigo = "C.NUMERO";
    c.titulo_codigo = QStringLiteral("Número");
    c.campo_descricao = campo_descricao;
    c.titulo_descricao = titulo_descricao;
    c.minimo_registros = ConsultaRecentes::kPagina;
    c.descricao_inicial = false;
    return c;
}

forms::DeclaracaoConsulta declaracao_lancamentos(const TextosLancamento& t) {
    forms::DeclaracaoConsulta c = declaracao_recentes(t.tela, t.titulo, t.tabela, t.nome_pessoa, t.titulo_pessoa);
    // Two titles are easily confused: c.titulo_descricao holds titulo_pessoa, passed on by
    // declaracao_recentes, and heads the person's name, while t.titulo_descricao heads DESCRICAO.
    c.colunas = {{"CADASTRO", QStringLiteral("Número"), 60},
                 {"EMISSAO", QStringLiteral("Emissão"), 75},
                 {t.nome_pessoa, c.titulo_descricao, 280},
                 {"DOCUMENTO", QStringLiteral("Documento"), 100},
                 {"DESCRICAO", t.titulo_descricao, 280},
                 {"VALOR", QStringLiteral("Valor"), 90, true, QStringLiteral(",0.00")}};
    auto emissao = forms::modo_pesquisa("cbemissao", "Pesquisar pela Data Emissão ( F3 )", Qt::Key_F3, "C.EMISSAO",
                                        "EMISSAO", t.desempate_data, t.campos_data, 10);
    // Set before the list below is built, because the braces copy the mode and a later change to
    // emissao would not reach it.
    emissao.tipo_prompt = QStringLiteral("ftDate");
    // The position in this list is the mode number: person 0, issue date 1, description 2. A
    // window using this declaration must pass 1 as modo_data, so reordering the list breaks the
    // date handling.
    c.modos = {forms::modo_pesquisa(t.caixa_pessoa, t.rotulo_pessoa, Qt::Key_F2, t.expressao_nome, t.nome_pessoa,
                                    "C.EMISSAO, C.NUMERO", "EMISSAO;CADASTRO", 80),
               emissao,
               forms::modo_pesquisa("cbdescricao", "Pesquisar pela Descrição ( F4 )", Qt::Key_F4, "C.DESCRICAO",
                                    "DESCRICAO", "C.NUMERO", "CADASTRO", 80)};
    return c;
}

}  // namespace zx::receber
