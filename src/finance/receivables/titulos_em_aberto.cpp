/*
 * Supplies the pieces that open-titles lists are built from: heading data read from the company
 * dataset and from CAD_PESSOA, a column layout for the graphic report, and a paging loop for text
 * mode. In text mode data goes by position, not by name: the caller's preenche hands over values
 * one at a time, and they are numbered from 1 on each page before that page is printed. Company
 * data and printer port come from the globals dm and porta_lpt1, which must be set up beforehand.
 */
#include "finance/receivables/titulos_em_aberto.h"

#include "app/uatualizacao.h"
#include "app/udm.h"
#include "common/impressao_dos.h"
#include "common/mensagens.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"

#include <QStringList>

#include <algorithm>

namespace zx::receber {

namespace cabecalho_titulos {

// A column absent from the company query gives an empty string, so the heading prints a blank
// there.
QString coluna_empresa(const char* coluna) {
    if (auto* f = dm->qryempresa.findField(coluna)) {
        return f->asString().trimmed();
    }
    return {};
}

int inteiro_empresa(const char* coluna) {
    if (auto* f = dm->qryempresa.findField(coluna)) {
        return f->asInteger();
    }
    return 0;
}

}  // namespace cabecalho_titulos

report::Font fonte_lista(double tamanho, bool negrito) {
    report::Font f;
    f.pointSize = tamanho;
    f.bold = negrito;
    return f;
}

EmpresaTitulos le_empresa_titulos() {
    using cabecalho_titulos::coluna_empresa;
    EmpresaTitulos e;
    e.nome = coluna_empresa("NOME");
    e.endereco = coluna_empresa("ENDERECO");
    e.numero = coluna_empresa("NUMERO");
    e.bairro = coluna_empresa("BAIRRO");
    e.cep = coluna_empresa("CEP");
    e.cidade = coluna_empresa("NOME_CIDADE");
    e.estado = coluna_empresa("ESTADO");
    e.cnpj_cpf = coluna_empresa("CNPJ_CPF");
    e.ie = coluna_empresa("INSCRICAO_ESTADUAL");
    e.fone = coluna_empresa("FONE_01");
    e.fax = coluna_empresa("FAX");
    e.email = coluna_empresa("EMAIL");
    // active() is tested before the field is looked up, so without an open user query the
    // company's e-mail stays. A user e-mail made of blanks leaves it in place too.
    if (auto* f = dm->qryusuario_sistema.active() ? dm->qryusuario_sistema.findField("EMAIL") : nullptr) {
        if (!f->asString().trimmed().isEmpty()) {
            e.email = f->asString().trimmed();
        }
    }
    return e;
}

PessoaTitulos le_pessoa_titulos(int codigo) {
    PessoaTitulos p;
    p.codigo = codigo;
    db::Statement st(dm->Firebird, R"sql(SELECT P.NOME, P.ENDERECO, P.NUMERO, P.BAIRRO, P.CEP, CI.NOME CI_NOME,
  CI.ESTADO CI_ESTADO, P.CNPJ_CPF, P.IE_RG, P.FONE_01, P.FAX, P.EMAIL
FROM CAD_PESSOA P
LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = P.CIDADE
WHERE P.CADASTRO = :CADASTRO)sql");
    st.param("CADASTRO") = codigo;
    st.execute();
    // A code with no row in CAD_PESSOA returns a person with just `codigo` set. A person without a
    // city is still found, because the city comes through a LEFT JOIN.
    if (st.next()) {
        const auto campo = [&](const char* nome) { return st.fieldByName(nome).asString().trimmed(); };
        p.nome = campo("NOME");
        p.endereco = campo("ENDERECO");
        p.numero_endereco = campo("NUMERO");
        p.bairro = campo("BAIRRO");
        p.cep = campo("CEP");
        p.cidade = campo("CI_NOME");
        p.estado = campo("CI_ESTADO");
        p.cnpj_cpf = campo("CNPJ_CPF");
        p.ie_rg = campo("IE_RG");
        p.fone = campo("FONE_01");
        p.fax = campo("FAX");
        p.email = campo("EMAIL");
    }
    st.close();
    return p;
}

QString cep_cidade_estado(const QString& cep, const QString& cidade, const QString& estado) {
    const QString cidade_estado = cidade + QStringLiteral(" - ") + estado;
    return cep.isEmpty() ? cidade_estado : cep + QStringLiteral(" - ") + cidade_estado;
}

QString fone_fax(const QString& fone, const QString& fax) {
    return fone + QStringLiteral(" / ") + fax;
}

// Order is the contract here: each call takes the next template position, so adding, dropping or
// swapping a line shifts the values after it, including the caller's rows, which start at position
// 18.
void valores_cabecalho_titulos_dos(const ValorModeloDos& valor, const EmpresaTitulos& e, const PessoaTitulos& p) {
    valor(e.nome);
    valor(e.endereco + QStringLiteral(" N ") + e.numero + QStringLiteral(", ") + e.bairro);
    valor(cep_cidade_estado(e.cep, e.cidade, e.estado));
    valor(e.cnpj_cpf);
    valor(e.ie);
    valor(fone_fax(e.fone, e.fax));
    valor(e.email);
    valor(QString::number(p.codigo) + QStringLiteral(" - ") + p.nome);
    valor(p.fone);
    valor(p.fax);
    valor(p.endereco);
    valor(p.bairro);
    valor(p.cep + QStringLiteral(" ") + p.cidade);
    valor(p.estado);
    valor(p.cnpj_cpf);
    valor(p.ie_rg);
    valor(p.email);
}

void imprime_paginas_titulos_dos(
    const QString& modelo, const QString& saida, std::size_t total, std::size_t por_pagina,
    const std::function<void(const ValorModeloDos& valor, std::size_t inicio, std::size_t fim, bool ultima)>& preenche) {
    QStringList linhas;
    // The template is read before the output is opened, so an unreadable one stops the print with
    // no output begun.
    if (!le_modelo_dos(modelo, linhas)) {
        mostra_mensagem(QStringLiteral("O sistema não conseguiu localizar o arquivo de impressão do documento\n") +
                        QStringLiteral("Arquivo.: ") + modelo);
        throw Abort();
    }
    const int meia_folha = cabecalho_titulos::inteiro_empresa("QTDE_LINHAS_DOS_MEIA_FOLHA");
    const int folha_inteira = cabecalho_titulos::inteiro_empresa("QTDE_LINHAS_DOS_FOLHA_INTEIRA");
    // The whole run goes to one output, page after page, so that a file keeps every page; in
    // WIN1252 as every text-mode document, so names keep their accents.
    ArquivoImpressaoDos arquivo(saida, SaidaDos::Win1252);
    // With total 100 and por_pagina 42 the pages cover rows 0-41, 42-83 and 84-99, and fim ==
    // total marks just the third as last. A total of 0 prints no page. por_pagina is the loop's
    // step and must be above 0.
    for (std::size_t inicio = 0; inicio < total; inicio += por_pagina) {
        const std::size_t fim = std::min(total, inicio + por_pagina);
        // The values are held outside this function, so without clearing them a short last page
        // could show rows of the page before.
        limpa_campos_impressao_dos();
        int posicao = 1;
        preenche([&posicao](const QString& v) { define_valor_impressao_dos(posicao++, v); }, inicio, fim, fim == total);
        imprime_pagina_modelo_dos(arquivo, linhas, static_cast<int>(fim - inicio), meia_folha, folha_inteira);
    }
    arquivo.fecha();
}

// `colunas` is a bare pointer: it must hold at least as many entries as `campos`, in the same
// order, and each index in `totais` must be below that count. Nothing here checks either.
report::Band& colunas_lista_titulos(report::Report& rel, const QStringList& campos, const ColunaListaTitulos* colunas,
                                    const std::vector<std::pair<int, double>>& totais, double altura_resumo) {
    using report::Element;
    const double w = rel.page.contentWidthPx();
    report::Band& cabecalho = rel.addBand(report::BandKind::ColumnHeader, QStringLiteral("colunas"), 18);
    report::Band& detalhe = rel.addBand(report::BandKind::Detail, QStringLiteral("detalhe"), 14);
    std::vector<double> posicoes;
    double x = 0;
    for (int i = 0; i < campos.size(); ++i) {
        const ColunaListaTitulos& col = colunas[i];
        posicoes.push_back(x);
        cabecalho.add(Element::label(QStringLiteral("l_") + campos[i].toLower(), {x, 2, col.largura - 2, 14},
                                     QString::fromUtf8(col.titulo), fonte_lista(7, true), col.alinhamento));
        detalhe.add(Element::dataField(campos[i].toLower(), {x, 0, col.largura - 2, 14}, campos[i], fonte_lista(7),
                                       col.alinhamento));
        // x advances by the full width while the elements are 2 narrower, which leaves a gap
        // between columns. Widths 28, 32 and 56 start at 0, 28 and 60; posicoes keeps these starts
        // for the totals.
        x += col.largura;
    }
    cabecalho.add(Element::line(QStringLiteral("linha_colunas"), {0, 17}, {w, 17}));

    report::Band& resumo = rel.addBand(report::BandKind::Summary, QStringLiteral("resumo"), altura_resumo);
    resumo.add(Element::line(QStringLiteral("linha_resumo"), {0, 1}, {w, 1}));
    resumo.add(Element::label(QStringLiteral("total_rotulo"), {0, 4, 120, 14}, QStringLiteral("Total ==>"),
                              fonte_lista(7, true)));
    for (const auto& [coluna, valor] : totais) {
        resumo.add(Element::label(QStringLiteral("total_") + campos[coluna].toLower(),
                                  {posicoes[static_cast<std::size_t>(coluna)], 4, colunas[coluna].largura - 2, 14},
                                  ui::formataNumero(valor, QStringLiteral(",0.00")), fonte_lista(7, true),
                                  report::Align::Right));
    }
    return resumo;
}

void imprime_lista_titulos_dos(QWidget* pai, const std::function<void(const QString& saida)>& imprime) {
    if (porta_lpt1.trimmed().isEmpty()) {
        mostra_mensagem(QStringLiteral("A Porta de Impressão LPT1 não está Configurada nesta Estação. Verifique..."));
        return;
    }
    inicia_barra_progresso(0, QStringLiteral("Imprimindo os Títulos em Aberto. Aguarde..."), true);
    // Whatever imprime throws, the Abort of an unreadable template included, the progress window
    // is closed before the exception goes on to the caller.
    try {
        imprime(porta_lpt1);
    } catch (...) {
        finaliza_barra_progresso();
        throw;
    }
    finaliza_barra_progresso();
    // Runs after imprime has returned, when imprime_paginas_titulos_dos has already closed its
    // output, so the viewer reads a finished file. Upper-casing makes ".txt" match as well.
    if (porta_lpt1.toUpper().endsWith(QLatin1String(".TXT"))) {
        mostra_arquivo_texto(porta_lpt1, QStringLiteral("Títulos em Aberto"), pai);
    }
}

}  // namespace zx::receber
