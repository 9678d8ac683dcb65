/*
 * Turns tab-separated texts compiled into the program into lists of pages, settings entries and
 * lookups. One reader splits a text into lines and fields, and the loaders map fields to members
 * by position, so a column moved in a table must move here too. Each list is built on the first
 * call that asks for it and then stays unchanged until the program ends, so callers may keep
 * pointers and references into it. The two finders walk these lists in order and return a null
 * pointer for a name that is not there.
 */
#include "admin/configuracoes/catalogo_configuracoes.h"

#include <functional>

namespace zx::admin::configuracoes {
namespace {

// Lines of a table, fields split at tabs; comment lines skipped.
void percorre(std::string_view texto, const std::function<void(const QStringList&)>& linha) {
    for (const QString& l : QString::fromUtf8(texto.data(), static_cast<int>(texto.size())).split(QLatin1Char('\n'))) {
        if (l.isEmpty() || l.startsWith(QLatin1Char('#'))) {
            continue;
        }
        QStringList c = l.split(QLatin1Char('\t'));
        // Short lines are padded to 20 fields, so the loaders can index up to c[19] without a
        // check: a line of 5 fields gets 15 empty ones.
        while (c.size() < 20) {
            c << QString();
        }
        linha(c);
    }
}

// The Portuguese and the English word are both accepted; other text, blank or misspelt included,
// falls back to Geral.
Conjunto conjunto(const QString& nome) {
    if (nome == QLatin1String("servicos") || nome == QLatin1String("services")) {
        return Conjunto::Servicos;
    }
    if (nome == QLatin1String("compras") || nome == QLatin1String("purchases")) {
        return Conjunto::Compras;
    }
    return Conjunto::Geral;
}

// "Tfrmcons_pessoa" names the screen "frmcons_pessoa".
QString tela(const QString& classe) {
    return classe.startsWith(QLatin1Char('T')) ? classe.mid(1) : classe;
}

std::vector<Consulta> carregaConsultas() {
    std::vector<Consulta> r;
    percorre(tabelas::consultas(), [&](const QStringList& c) {
        Consulta m;
        m.codigo = c[0].toStdString();
        m.descricao = c[1].toStdString();
        m.conjunto = conjunto(c[2]);
        m.tela_consulta = tela(c[3]);
        m.pesquisa = c[4];
        m.tela_cadastro = tela(c[5]);
        m.tabela = c[6].toStdString();
        m.por_empresa = c[7].contains(QLatin1String("per company"));
        m.desde_zero = c[7].contains(QLatin1String("codes from 0"));
        m.texto_lido = c[7].contains(QLatin1String("text read"));
        const QString regra = c[8];
        m.regra = regra == QLatin1String("revenue")   ? Consulta::Regra::Receita
                  : regra == QLatin1String("expense") ? Consulta::Regra::Despesa
                  : regra == QLatin1String("analytic") ? Consulta::Regra::Analitica
                  : regra == QLatin1String("seller")  ? Consulta::Regra::Vendedor
                  : regra == QLatin1String("carrier") ? Consulta::Regra::Transportadora
                                                      : Consulta::Regra::Qualquer;
        // As with the rule above, an unknown word is not refused: it becomes AoSair here, and
        // Qualquer for the rule.
        m.digitado = c[9] == QLatin1String("yes")  ? Consulta::Digitado::Sim
                     : c[9] == QLatin1String("no") ? Consulta::Digitado::Nao
                                                   : Consulta::Digitado::AoSair;
        // A width above 0 marks a table keyed by text. The remaining tables keep 0 and are read
        // with integer codes.
        if (m.tabela == "CAD_PLANO_CONTAS") {
            m.largura_texto = 15;
        } else if (m.tabela == "CAD_NATUREZA_OPERACAO") {
            m.largura_texto = 8;
        } else if (m.tabela == "CAD_TRIBUTO_PIS" || m.tabela == "CAD_TRIBUTO_COFINS") {
            m.largura_texto = 3;
        }
        if (m.tabela == "CAD_PESSOA" || m.tabela == "CAD_EMAIL_CONFIGURACAO_CONTA") {
            m.campo_nome = "NOME";
        }
        r.push_back(std::move(m));
    });
    return r;
}

std::vector<Entrada> carregaEntradas() {
    std::vector<Entrada> r;
    // Entries keep the order of these texts and of their lines. The window creates its controls in
    // that order, and some entries attach to one created earlier.
    for (auto texto : {tabelas::geral_compras(), tabelas::vendas_geral(), tabelas::nota_fiscal(),
                       tabelas::cupom_tef_pedido_os_balanca(), tabelas::cte_mdfe_promocao(),
                       tabelas::financeiro(), tabelas::servicos(), tabelas::paf_sped_email()}) {
        percorre(texto, [&](const QStringList& c) {
            Entrada e;
            e.pagina = c[0];
            e.grupo = c[1];
            e.rotulo_grupo = c[2];
            e.conjunto = conjunto(c[3]);
            e.coluna = c[4].toStdString();
            e.tipo = c[5];
            e.tamanho = c[6].toInt();
            e.controle = c[7];
            e.rotulo = c[8];
            // Items and stored values pair up by position, so both fields need the same number of
            // parts: "A|B" with "1|2" stores "2" for B.
            if (!c[9].isEmpty() || !c[10].isEmpty()) {
                e.itens = c[9].split(QLatin1Char('|'));
                e.valores = c[10].split(QLatin1Char('|'));
            }
            e.obrigatorio = c[11] == QLatin1String("sim");
            e.formato = c[12];
            e.mascara = c[13];
            e.caixa = c[14];
            e.descricao = c[15].toStdString();
            e.rotulo_descricao = c[16];
            e.tabela = c[17];
            e.objeto = c[18];
            r.push_back(std::move(e));
        });
    }
    return r;
}

}  // namespace

const std::vector<Pagina>& paginas() {
    static const std::vector<Pagina> r = [] {
        std::vector<Pagina> v;
        percorre(tabelas::paginas(), [&](const QStringList& c) { v.push_back({c[0], c[1], c[2], c[3]}); });
        return v;
    }();
    return r;
}

const std::vector<Entrada>& entradas() {
    static const std::vector<Entrada> r = carregaEntradas();
    return r;
}

const std::vector<Consulta>& consultas() {
    static const std::vector<Consulta> r = carregaConsultas();
    return r;
}

// The pointer stays valid, since the list it points into is never changed after loading.
const Consulta* consulta(std::string_view codigo) {
    for (const Consulta& c : consultas()) {
        if (c.codigo == codigo) {
            return &c;
        }
    }
    return nullptr;
}

// A column listed on two pages answers with its first entry.
const Entrada* entrada(std::string_view coluna) {
    for (const Entrada& e : entradas()) {
        if (e.coluna == coluna) {
            return &e;
        }
    }
    return nullptr;
}

}  // namespace zx::admin::configuracoes
