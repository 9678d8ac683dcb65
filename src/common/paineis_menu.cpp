/*
 * Feeds the main window's side panels and dresses its windows: favourites and reminders come from
 * the database, skins and point-of-sale pictures from folders under the program's directory. Both
 * list functions first ask whether their table exists, then whether a later column does, and shape
 * the SQL to the answer, so an older database still gives a list. The two panel functions are
 * plain arithmetic, the count from one being the cap of the other. The skin and picture loaders
 * read the global diretorio_programa, which must be set before they run.
 */
#include "common/paineis_menu.h"

#include "common/mensagens.h"
#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace zx {

// The test on P.PERMITE_CONSULTAR stands in the WHERE, so a favourite with no privilege row drops
// out in spite of the outer join.
std::vector<TelaFavorita> lista_favoritos(db::Connection& db, int empresa, int usuario) {
    std::vector<TelaFavorita> r;
    if (!verifica_tabela_existe(db, QStringLiteral("CAD_REGISTRO_TELA_FAVORITO"))) {
        return r;
    }
    // Without ORDEM the list falls back to the caption alone. Only this fixed text is spliced into
    // the SQL; the values go in as parameters.
    const bool tem_ordem = verifica_campo_existe(db, QStringLiteral("CAD_REGISTRO_TELA_FAVORITO"),
                                                 QStringLiteral("ORDEM"));
    db::Statement st(
        db, std::string("SELECT R.TELA, R.NOME_EXIBICAO, T.NOME "
                        "FROM CAD_REGISTRO_TELA_FAVORITO R "
                        "LEFT OUTER JOIN CAD_PRIVILEGIO_ACESSO P "
                        "ON P.EMPRESA = R.EMPRESA AND P.TELA_SISTEMA = R.TELA "
                        "AND P.USUARIO_SISTEMA = R.USUARIO "
                        "LEFT OUTER JOIN CAD_TELA_SISTEMA T ON T.CADASTRO = R.TELA "
                        "WHERE R.EMPRESA = :EMPRESA AND R.USUARIO = :USUARIO "
                        "AND R.FAVORITO = 'Sim' AND P.PERMITE_CONSULTAR = 'Sim' ORDER BY ") +
                (tem_ordem ? "R.ORDEM, " : "") + "R.NOME_EXIBICAO DESC");
    st.param("EMPRESA") = empresa;
    st.param("USUARIO") = usuario;
    st.execute();
    while (st.next()) {
        // The query gives code, caption, screen name; the struct wants code, screen name, caption,
        // hence fields 0, 2, 1.
        r.push_back(
            {st.field(0).asInteger(), st.field(2).asString().trimmed(), st.field(1).asString()});
    }
    return r;
}

// One 50-pixel slot is held back: a height of 300 gives 6 - 1 = 5 buttons, and anything under 100
// gives 0, never a negative count.
int capacidade_painel_favoritos(int altura) {
    return std::max(0, altura / 50 - 1);
}

// Buttons beyond the capacity do not push it further down: with room for 5, 3 favourites give 3 *
// 45 + 54 = 189, and 8 give the same 279 as 5.
int topo_botao_suporte(int favoritos, int capacidade) {
    return std::min(favoritos, capacidade) * 45 + 54;
}

std::vector<Lembrete> lista_lembretes(db::Connection& db, int empresa, int usuario) {
    std::vector<Lembrete> r;
    if (!verifica_tabela_existe(db, QStringLiteral("CAD_LEMBRETE"))) {
        return r;
    }
    // The urgency mark comes with a later update than the table: until then none is urgent.
    const bool tem_urgente =
        verifica_campo_existe(db, QStringLiteral("CAD_LEMBRETE"), QStringLiteral("URGENTE"));
    // The NULL column keeps five fields in the row whichever way the test went, so the indexes
    // read below stay right.
    db::Statement st(
        db, std::string("SELECT L.CADASTRO, L.DATA_AGENDAMENTO, C.NOME NOME_CLIENTE, ") +
                (tem_urgente ? "L.URGENTE" : "CAST(NULL AS VARCHAR(1))") +
                ", L.DESCRICAO FROM CAD_LEMBRETE L "
                "LEFT OUTER JOIN CAD_PESSOA C ON C.CADASTRO = L.CLIENTE "
                "WHERE L.EMPRESA = :EMPRESA AND L.USUARIO = :USUARIO AND L.STATUS = 'Pendente' "
                "ORDER BY L.DATA_AGENDAMENTO, L.CADASTRO");
    st.param("EMPRESA") = empresa;
    st.param("USUARIO") = usuario;
    st.execute();
    while (st.next()) {
        const int codigo = st.field(0).asInteger();
        const bool urgente = st.field(3).asString() == QLatin1String("2");
        // The cut at 30 characters applies to the name or description alone. It is appended after
        // arg() has run, so a "%1" typed by a user stays as it is.
        const QString texto = (urgente ? st.field(4).asString() : st.field(2).asString()).left(30);
        r.push_back(
            {codigo, st.field(1).asDate(), QStringLiteral("Lembrete %1: ").arg(codigo) + texto});
    }
    return r;
}

QStringList lista_arquivos_skin(const QString& pasta_programa) {
    return QDir(QDir(pasta_programa).filePath(QStringLiteral("Skins")))
        .entryList({QStringLiteral("*.skn")}, QDir::Files, QDir::Unsorted);
}

// The sheet starts empty and is set in every case, which is how a missing or unreadable file also
// removes the skin applied before.
void aplica_skin(const QString& aparencia) {
    QString folha;
    if (!aparencia.trimmed().isEmpty() && aparencia != QLatin1String("Nenhum")) {
        QFile f(QDir(diretorio_programa).filePath(QStringLiteral("Skins/") + aparencia));
        if (f.open(QIODevice::ReadOnly)) {
            folha = QString::fromUtf8(f.readAll());
        }
    }
    qApp->setStyleSheet(folha);
}

QString arquivo_fundo_tela_frente_caixa(const QString& nome_form) {
    static const struct {
        const char* janela;
        const char* figura;
    } kFundos[] = {
        {"cupom_fiscal", "fnd_ecf.JPG"},
        {"cupom_fiscal_acrescimo", "fnd_acrescimo.JPG"},
        {"cupom_fiscal_cliente", "fnd_cliente.JPG"},
        {"cupom_fiscal_condicao_pagamento_crediario", "fnd_pagto_crediario.JPG"},
        {"cupom_fiscal_desconto", "fnd_desconto.JPG"},
        {"cupom_fiscal_desconto_produto", "fnd_desconto_produto.JPG"},
        {"cupom_fiscal_forma_pagamento", "fnd_forma_pagto.JPG"},
        {"cupom_fiscal_forma_pagamento_cartao", "fnd_pagto_cartao.JPG"},
        {"cupom_fiscal_forma_pagamento_cheque", "fnd_pagto_cheque.JPG"},
        {"cupom_fiscal_forma_pagamento_cheque_tef", "fnd_pagto_cheque_tef.JPG"},
        {"cupom_fiscal_forma_pagamento_convenio", "fnd_convenio.JPG"},
        {"cupom_fiscal_forma_pagamento_crediario", "fnd_crediario.JPG"},
        {"cupom_fiscal_forma_pagamento_dinheiro", "fnd_pagto_dinheiro.JPG"},
        {"cupom_fiscal_forma_pagamento_seleciona_cartao", "fnd_selecao_cartao.JPG"},
        {"cupom_fiscal_forma_pagamento_seleciona_cartao_convcard",
         "fnd_selecao_cartao_convcard.JPG"},
        {"cupom_fiscal_forma_pagamento_seleciona_cartao_cappta", "fnd_selecao_cartao_cappta.JPG"},
        {"cupom_fiscal_informa_preco_venda", "fnd_informa_preco.JPG"},
        {"cupom_fiscal_leitura_x", "fnd_leitura_x.JPG"},
        {"cupom_fiscal_reducao_z", "fnd_reducao_z.JPG"},
        {"cupom_fiscal_sangria_caixa", "fnd_sangria.JPG"},
        {"cupom_fiscal_suprimento_caixa", "fnd_suprimento.JPG"},
        {"cupom_fiscal_resgate_pontuacao_cartao_fidelidade", "fnd_resgate_pontuacao.JPG"},
        {"cupom_fiscal_teclas_atalho", "fnd_teclas_ajuda.JPG"},
        {"produto_preco", "fnd_consulta_preco.JPG"},
    };
    // Cuts the prefix by length: 8 characters for "frmcons_", otherwise 7 as in "frmmov_". So
    // frmcons_produto_preco becomes produto_preco and finds fnd_consulta_preco.JPG. The whole
    // remainder must match, case included, so names that begin alike do not clash.
    const QString janela =
        nome_form.startsWith(QLatin1String("frmcons_")) ? nome_form.mid(8) : nome_form.mid(7);
    for (const auto& f : kFundos) {
        if (janela == QLatin1String(f.janela)) {
            return QString::fromLatin1(f.figura);
        }
    }
    return {};
}

// A window outside the table keeps whatever pixmap the label already holds and is only repainted.
// The label must exist in either case.
void carrega_fundo_tela_frente_caixa(const QString& nome_form, QLabel* imagem) {
    const QString pasta = QDir(diretorio_programa).filePath(QStringLiteral("picture/ecf/"));
    const QString arquivo = arquivo_fundo_tela_frente_caixa(nome_form);
    if (!arquivo.isEmpty()) {
        const QPixmap figura(pasta + arquivo);
        if (figura.isNull()) {
            mostra_mensagem(
                QStringLiteral(
                    "Não foram encontradas as imagens de fundo das telas de ECF. Verifique no "
                    "diretório: ") +
                    pasta,
                true);
        }
        imagem->setPixmap(figura);
    }
    imagem->update();
}

}  // namespace zx
