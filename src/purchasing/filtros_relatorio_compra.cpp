/*
 * Builds the filter boxes and the shared layout pieces of the purchase invoice reports. codigo()
 * fills a code filter, pessoa() narrows it to one role in the people's register, and the filtro_
 * functions supply the names and columns. Those columns carry the aliases N and I, so a query that
 * uses them has to define both. uma_vez_por() keeps totals right when an invoice's value is
 * repeated on several rows, while linha_nota() and posicao() derive positions from the same column
 * widths.
 */
#include "purchasing/filtros_relatorio_compra.h"

#include "platform/report/report.h"

#include <QVariant>

#include <memory>
#include <string_view>

namespace zx::relatorios_compra {

namespace campos {

forms::FiltroCodigo codigo(const char* chave, const char* legenda, const char* rotulo,
                           const char* tabela, const char* tela, const QString& coluna) {
    forms::FiltroCodigo f;
    f.chave = QString::fromLatin1(chave);
    // One text serves as caption and as subject. Visible texts are read as UTF-8 because they hold
    // accents; keys and window names are plain Latin-1.
    f.legenda = f.assunto = QString::fromUtf8(legenda);
    f.rotulo = QString::fromUtf8(rotulo);
    f.tabela = tabela;
    // One stem names both windows: "produto" gives frmcad_produto and frmcons_produto.
    f.tela_cadastro = QStringLiteral("frmcad_") + QString::fromLatin1(tela);
    f.tela_consulta = QStringLiteral("frmcons_") + QString::fromLatin1(tela);
    f.coluna = coluna;
    return f;
}

forms::FiltroCodigo pessoa(const char* chave, const char* papel, const char* coluna_papel,
                           const QString& coluna) {
    forms::FiltroCodigo f = codigo(chave, papel, papel, "CAD_PESSOA", "pessoa", coluna);
    f.campo_nome = "NOME";
    // People are looked up without the company; `coluna_papel` names the column that marks the
    // role, such as TIPO_FORNECEDOR.
    f.por_empresa = false;
    f.coluna_papel = coluna_papel;
    f.papel = QString::fromUtf8(papel);
    return f;
}

}  // namespace campos

using namespace campos;

forms::FiltroData periodo(const char* chave, const char* legenda, const char* rotulo,
                          const char* nome, const char* coluna) {
    forms::FiltroData f;
    f.chave = QString::fromLatin1(chave);
    f.legenda = QString::fromUtf8(legenda);
    f.rotulo = QString::fromUtf8(rotulo);
    f.nome_inicial = QStringLiteral("Data Inicial ") + QString::fromUtf8(nome);
    f.nome_final = QStringLiteral("Data Final ") + QString::fromUtf8(nome);
    f.coluna = QString::fromLatin1(coluna);
    return f;
}

forms::FiltroData filtro_emissao() {
    return periodo("emissao", "Data da Emissão", "Emissão", "da Emissão", "N.EMISSAO");
}

forms::FiltroData filtro_recebimento() {
    return periodo("recebimento", "Data do Recebimento", "Recebimento", "do Recebimento",
                   "N.RECEBIMENTO");
}

forms::FiltroCodigo filtro_fornecedor(const QString& coluna) {
    return pessoa("fornecedor", "Fornecedor", "TIPO_FORNECEDOR", coluna);
}

forms::FiltroCodigo filtro_transportadora() {
    return pessoa("transportadora", "Transportadora", "TIPO_TRANSPORTADORA",
                  QStringLiteral("N.TRANSPORTADORA"));
}

forms::FiltroCodigo filtro_natureza_operacao() {
    forms::FiltroCodigo f =
        codigo("natureza_operacao", "Natureza de Operação", "Natureza Operação",
               "CAD_NATUREZA_OPERACAO", "natureza_operacao", QStringLiteral("N.NATUREZA_OPERACAO"));
    f.mascara = QStringLiteral("0.000.00");
    return f;
}

forms::FiltroCodigo filtro_produto() {
    return codigo("produto", "Produto", "Produto", "CAD_PRODUTO", "produto",
                  QStringLiteral("I.PRODUTO"));
}

forms::GrupoOpcoes listar_situacoes(bool canceladas) {
    forms::GrupoOpcoes g{
        QStringLiteral("gbfiltrar"),
        QStringLiteral(" Listar "),
        false,
        {{QStringLiteral("cbnotas_lancadas"), QStringLiteral("Notas Fiscais Lançadas"), true},
         {QStringLiteral("cbnotas_pendentes"), QStringLiteral("Notas Fiscais Pendentes"), false}}};
    // Added last and unticked, so the first two choices are the same with or without it.
    if (canceladas) {
        g.opcoes.push_back({QStringLiteral("cbnotas_canceladas"),
                            QStringLiteral("Notas Fiscais Canceladas"), false});
    }
    return g;
}

forms::GrupoOpcoes ordem(bool numerica) {
    // `numerica` and its negation feed the two ticks, so exactly one option starts ticked.
    return {QStringLiteral("gbordenar"),
            QStringLiteral(" Ordem "),
            true,
            {{QStringLiteral("cbordem_alfabetica"), QStringLiteral("Alfabética"), !numerica},
             {QStringLiteral("cbordem_numerica"), QStringLiteral("Numérica"), numerica}}};
}

std::function<double(report::Context&)> uma_vez_por(const QStringList& chaves,
                                                    const QString& campo) {
    struct Estado {
        int registro = 0;  // the row last asked about
        double valor = 0;
        QVariantList chave;
        bool comecou = false;
    };
    // Held by a shared pointer because a std::function may be copied, and the copies have to share
    // one memory of the run.
    auto e = std::make_shared<Estado>();
    return [e, chaves, campo](report::Context& c) {
        const int registro = c.recordNumber();
        // Without this, a second question about the first row of a run would find its key already
        // seen and get 0.
        if (registro == e->registro && e->comecou) {
            return e->valor;  // another total asking about the same row
        }
        if (registro < e->registro) {
            *e = Estado{};  // the report started over (a second pass)
        }
        QVariantList chave;
        for (const QString& k : chaves) {
            chave << c.value(k);
        }
        const double valor = campo.isEmpty() ? 1.0 : c.value(campo).toDouble();
        // Keys A, A, B with values 100, 100, 50 give 100, 0, 50, a sum of 150. The key of the
        // previous row is the only one remembered, so the rows must come ordered by `chaves`: in
        // A, B, A the value of A would count twice.
        e->valor = (!e->comecou || chave != e->chave) ? valor : 0.0;
        e->chave = chave;
        e->registro = registro;
        e->comecou = true;
        return e->valor;
    };
}

report::Band& linha_nota(report::Report& r, const QString& chave,
                         const std::vector<ColunaNota>& colunas) {
    using namespace report;
    const Font cabecalho{QStringLiteral("Arial"), 8.25, true};
    const Font negrito{QStringLiteral("Arial"), 7, true};
    Band& titulos = r.band(QStringLiteral("colunas"));
    // Moves down what the band already holds and frees a line of 14 at its top. Elements added
    // later are not moved, so the column titles must be in place before this call.
    for (Element& e : titulos.elements) {
        e.rect.translate(0, 14);
    }
    titulos.height += 14;
    Group& g = r.addGroup(QStringLiteral("nota"), chave);
    Band& nota = r.addBand(BandKind::GroupHeader, QStringLiteral("grupo_nota"), 14, &g);
    double x = 0;
    for (const ColunaNota& c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        const Align a = c.direita ? Align::Right : Align::Left;
        // The 4 units taken off the width keep neighbours apart: columns of 60 and 200 start at 0
        // and 60 and print 56 and 196 wide.
        titulos.add(Element::label(QStringLiteral("qrlnota_") + campo.toLower(),
                                   {x, 1, c.largura - 4, 13}, QString::fromUtf8(c.titulo),
                                   cabecalho, a));
        nota.add(Element::dataField(QStringLiteral("qrdnota_") + campo.toLower(),
                                    {x, 1, c.largura - 4, 12}, campo, negrito, a,
                                    c.mascara ? QString::fromLatin1(c.mascara) : QString()));
        x += c.largura;
    }
    return nota;
}

double posicao(const std::vector<ColunaNota>& colunas, const char* campo) {
    double x = 0;
    for (const ColunaNota& c : colunas) {
        // Compares the text; == between two char pointers would compare addresses.
        if (std::string_view(c.campo) == campo) {
            return x;
        }
        x += c.largura;
    }
    // An unknown field gets the sum of all the widths, the position just after the last column.
    return x;
}

}  // namespace zx::relatorios_compra
