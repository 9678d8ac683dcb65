// The product grid of the sales invoice window: its columns as the company and the user set
// them, the cells the cursor passes over, Enter and the left arrow, a new line's defaults, the
// registration windows of F3 and the lookups of the tax codes and the NCM.

#include "app/registro_telas.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/empresa_fiscal.h"
#include "common/uglobal.h"
#include "forms/janela_movimento.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "sales/cabecalho_nota.h"
#include "sales/campos_item_nota.h"
#include "sales/umov_nota_fiscal_venda.h"

#include <QTableView>

namespace zx {
namespace {

using EstadoLinhaGrade = db::ClientDataSet::State;
using JanelaGrade = Tfrmmov_nota_fiscal_venda;

// Columns the handlers test by index.
enum ColunaProduto : int {
    // Each value is the position of a column in the g.colunas list of declaracao_grade_produtos,
    // counted from 0. Inserting, removing or moving a column there shifts these, and also the bare
    // numbers put into g.decimais; all three places must change together.
    kColEntrada = 0,
    kColDescricao = 1,
    kColCor = 5,
    kColQuantidade = 6,
    kColNatureza = 7,
    kColInvoice = 8,
    kColValorDesconto = 11,
    kColTotal = 12,
    kColAdicao = 13,
    kColSituacaoIcms = 20,
    kColAliquotaIcms = 21,
    kColSituacaoIpi = 24,
    kColNcm = 34,
};

// A column the company table does not have reads as empty text, so every comparison with a set
// value such as "2" simply fails and the default behaviour applies.
QString empresaGrade(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString() : QString();
}

// Chooses between the ICMS and the Simples Nacional code tables. The grid column, the F3
// registration and the F4 lookup all ask this same question, so that the window opened matches the
// field the column shows.
bool regimeNormal() {
    return empresaGrade("REGIME_TRIBUTARIO_NOTA_VENDA").trimmed() == QLatin1String("3");
}

// The CFOP cell is typed only on an NF-e set-up that is not closing a service order under
// another series.
bool naturezaSomenteLeitura() {
    const bool ordemServico = texto_retorno == QStringLiteral("Ordem Serviço") &&
                              serie_documento != empresaGrade("SERIE_NOTA_FISCAL_VENDA");
    // The answer depends on texto_retorno, a global that lookups overwrite; consultaCodigo, for
    // one, clears it. Callers therefore keep the result in a variable instead of asking again on
    // each key.
    return empresaGrade("UTILIZA_NFE") != QLatin1String("2") || ordemServico;
}

// Typing a price needs an explicit "2" on the logged user. A closed user dataset, a missing column
// or another value leaves the price locked.
bool precoSomenteLeitura() {
    const db::Field* f = dm->qryusuario_sistema.active()
                             ? dm->qryusuario_sistema.findField("CADASTRO_PRECO_VENDA_PRODUTO")
                             : nullptr;
    return !(f && f->asString() == QLatin1String("2"));
}

// The entry column: reference, barcode (simple, grade, serial number) or product code.
std::pair<std::string, QString> colunaEntrada() {
    // The reference setting wins over the barcode type. With it on, REFERENCIA appears twice in
    // the grid: typed in the first column and read-only in the fourth.
    if (empresaGrade("USA_REFERENCIA_COMPRA_VENDA") == QLatin1String("2")) {
        return {"REFERENCIA", QStringLiteral("Referência")};
    }
    const QString tipo = empresaGrade("TIPO_CODIGO_BARRAS");
    if (tipo == QLatin1String("Simples") || tipo == QLatin1String("Grade")) {
        return {"CODIGO_BARRA", QStringLiteral("Código Barra")};
    }
    // The accented text needs QStringLiteral: QLatin1String would take each byte of the UTF-8
    // source as one character and the comparison would never match.
    if (tipo == QStringLiteral("Nº Série")) {
        return {"CODIGO_BARRA", QStringLiteral("Número Série")};
    }
    // The fallback, also for an empty or unknown barcode type.
    return {"PRODUTO", QStringLiteral("Produto")};
}

QString naturezaCabecalho(JanelaGrade& j) {
    return j.nota().cdsnota_fiscal_venda.fieldByName("NATUREZA_OPERACAO_01").asString();
}

// F3: the registration window of the column's subject, whether or not the invoice is typed.
void abreCadastro(JanelaGrade* j, int coluna) {
    struct Tela {
        const char* nome;
        const char* titulo;
    };
    Tela t{};
    switch (coluna) {
        case kColEntrada: {
            db::ClientDataSet& it = j->nota().cdsit_nota_venda_produto;
            // The window may be asked for with no invoice open, so the dataset and its field are
            // tested first. Product 37 on the line selects 37; no line, an empty product or a
            // negative one gives 0.
            const int produto =
                it.active() && it.findField("PRODUTO") ? it.fieldByName("PRODUTO").asInteger() : 0;
            produto_selecionado = produto >= 1 ? produto : 0;
            importacao_em_andamento = false;
            t = {"frmcad_produto", "Cadastro de Produtos"};
            break;
        }
        case kColNatureza:
            t = {"frmcad_natureza_operacao", "Cadastro das Naturezas de Operação"};
            break;
        case kColSituacaoIcms:
            t = regimeNormal() ? Tela{"frmcad_tributo_icms", "Cadastro dos Tributos do Icms"}
                               : Tela{"frmcad_tributo_simples_nacional",
                                      "Cadastro dos Tributos do Simples Nacional"};
            break;
        case kColSituacaoIpi:
            t = {"frmcad_tributo_ipi", "Cadastro dos Tributos do Ipi"};
            break;
        // The classification window is the catch-all. Of the columns registered for F3 only the
        // NCM reaches it, so a new column added to that list needs a case of its own here.
        default:
            t = {"frmcad_classificacao_fiscal_produto",
                 "Cadastro da Classificação Fiscal dos Produtos"};
            break;
    }
    // The registration opens on a record of its own, not on the lookup the menu's flag asks for.
    mostra_botao_novo_consulta = false;
    // The window names are plain ASCII, while the titles carry accents and must be decoded as
    // UTF-8.
    abre_tela_ou_avisa(QString::fromLatin1(t.nome), QString::fromUtf8(t.titulo), j);
}

// F4 or the cell's button on a tax-code or NCM column: the code chosen, when it fits the
// column, is looked up again and written found or emptied.
void consultaCodigo(JanelaGrade* j, int coluna) {
    struct Consulta {
        const char* tela;
        const char* titulo;
        const char* tabela;
        const char* campo;
        int limite;  // longest code taken (0: any)
    };
    // campo names the item column that receives the code and tabela the table it is checked
    // against; both change with the tax regime, so they are chosen together.
    Consulta c{};
    if (coluna == kColSituacaoIcms) {
        c = regimeNormal()
                ? Consulta{"frmcons_tributo_icms", "Consulta dos Tributos do Icms",
                           "CAD_TRIBUTO_ICMS", "TRIBUTO_ICMS", 3}
                : Consulta{"frmcons_tributo_simples_nacional",
                           "Consulta dos Tributos do Simples Nacional",
                           "CAD_TRIBUTO_SIMPLES_NACIONAL", "TRIBUTO_SIMPLES_NACIONAL", 3};
    } else if (coluna == kColSituacaoIpi) {
        c = {"frmcons_tributo_ipi", "Consulta dos Tributos do Ipi", "CAD_TRIBUTO_IPI",
             "TRIBUTO_IPI", 2};
    } else {
        c = {"frmcons_classificacao_fiscal_produto",
             "Consulta da Classificação Fiscal dos Produtos", "CAD_CLASSIFICACAO_FISCAL",
             "CLASSIFICACAO_FISCAL", 0};
    }
    // Emptied first, so that text left by an earlier window cannot pass for a choice when the user
    // closes this one without choosing.
    texto_retorno.clear();
    codigo_retorno = 0;
    const bool aberta =
        abre_tela_ou_avisa(QString::fromLatin1(c.tela), QString::fromUtf8(c.titulo), j);
    // The title global may have been changed by the lookup window, so this window's own title is
    // put back whether or not a code was chosen.
    titulo_tela_atual = j->windowTitle();
    const QString codigo = texto_retorno.trimmed();
    // The limit follows the width of the code: for IPI (2) "50" goes on and "500" is dropped,
    // leaving the cell as it was. The NCM has limit 0 and takes any length.
    if (!aberta || codigo.isEmpty() || (c.limite > 0 && codigo.size() > c.limite)) {
        return;
    }
    // Only the table name is joined into the text, and it comes from the constants above; the code
    // itself travels as a parameter.
    db::Statement st(dm->Firebird, std::string("SELECT CADASTRO FROM ") + c.tabela +
                                       " WHERE CADASTRO = :CADASTRO");
    st.param("CADASTRO") = codigo;
    st.execute();
    // The value written is the one read from the table, not the text returned by the window. With
    // no matching row an empty value is written, which clears the cell.
    const db::Value achado = st.next() ? db::Value(st.field(0).asString()) : db::Value();
    st.close();
    db::ClientDataSet& it = j->nota().cdsit_nota_venda_produto;
    // A dataset in Browse must enter edit mode before a field is set, and with no line there is
    // nothing to edit. A line already being inserted or edited is written directly, keeping what
    // was typed so far.
    if (it.state() == EstadoLinhaGrade::Browse) {
        if (it.isEmpty()) {
            return;
        }
        it.edit();
    }
    it.fieldByName(c.campo).setValue(achado);
}

}  // namespace

forms::DeclaracaoGradeMovimento declaracao_grade_produtos(Tfrmmov_nota_fiscal_venda* janela) {
    const QString dinheiro = QStringLiteral(",0.00");
    // The price mask follows the number of decimals set by the company; when that setting yields
    // no mask, four decimals are used.
    QString preco = obtem_mascara_preco_venda(empresaGrade("QTDE_CASA_DECIMAL_PRECO_VENDA"));
    if (preco.isEmpty()) {
        preco = QStringLiteral(",0.0000");
    }
    const auto [entrada, tituloEntrada] = colunaEntrada();
    // Kept for the whole life of the grid and copied into g.salto, so the read-only column and the
    // jump over it cannot disagree within this declaration. liga_grade_produtos_nota asks again
    // for its own copy, and the two agree only while texto_retorno is unchanged between the calls.
    const bool naturezaFixa = naturezaSomenteLeitura();
    const bool normal = regimeNormal();

    forms::DeclaracaoGradeMovimento g;
    g.nome = QStringLiteral("dbnota_venda_produto");
    g.detalhe = Tfrmmov_nota_fiscal_venda::GradeProdutos;
    // The order here is what ColunaProduto counts. Each entry gives the field, the title, then the
    // display mask and whether the cell is read-only. Position 20 holds one of two fields but is
    // always present, so the later positions do not depend on the tax regime.
    g.colunas = {
        {entrada, tituloEntrada},
        {"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto"), {}, true},
        {"UNIDADE_PRODUTO", QStringLiteral("UN"), {}, true},
        {"REFERENCIA", QStringLiteral("Referência"), {}, true},
        {"TAMANHO", QStringLiteral("Tam."), {}, true},
        {"COR", QStringLiteral("Cor"), {}, true},
        {"QUANTIDADE", QStringLiteral("Quantidade"), QStringLiteral(",0.0000")},
        {"NATUREZA_OPERACAO", QStringLiteral("CFOP"), {}, naturezaFixa},
        {"VALOR_UNITARIO_INVOICE", QStringLiteral("Valor Invoice"), dinheiro},
        {"VALOR", QStringLiteral("Valor"), preco, precoSomenteLeitura()},
        {"PERCENTUAL_DESCONTO", QStringLiteral("% Desc."), QStringLiteral(",0.000")},
        {"VALOR_DESCONTO", QStringLiteral("Valor Desc."), dinheiro},
        {"TOTAL", QStringLiteral("Total"), dinheiro, true},
        {"NUMERO_ADICAO_IMPORTACAO", QStringLiteral("Nº Adição")},
        {"SEQ_ADICAO_IMPORTACAO", QStringLiteral("Seq. Adição")},
        {"ALIQUOTA_IMPORTACAO", QStringLiteral("% I.I."), dinheiro},
        {"BASE_CALCULO_IMPORTACAO", QStringLiteral("B.C. I.I."), dinheiro},
        {"VALOR_IMPORTACAO", QStringLiteral("Valor I.I."), dinheiro},
        {"VALOR_DESPESA_ADUANEIRA", QStringLiteral("Desp. Aduaneira"), dinheiro},
        {"VALOR_OPERACAO_FINANCEIRA", QStringLiteral("Valor Oper. Financ."), dinheiro},
        normal ? ui::ColunaGrade{"TRIBUTO_ICMS", QStringLiteral("CST Icms")}
               : ui::ColunaGrade{"TRIBUTO_SIMPLES_NACIONAL", QStringLiteral("CSOSN")},
        {"ALIQUOTA_ICMS", QStringLiteral("% Icms"), dinheiro},
        {"BASE_ICMS", QStringLiteral("Base Icms"), dinheiro},
        {"VALOR_ICMS", QStringLiteral("Valor Icms"), dinheiro},
        {"TRIBUTO_IPI", QStringLiteral("CST Ipi")},
        {"ALIQUOTA_IPI", QStringLiteral("% Ipi"), dinheiro},
        {"BASE_IPI", QStringLiteral("Base Ipi"), dinheiro},
        {"VALOR_IPI", QStringLiteral("Valor Ipi"), dinheiro},
        {"ALIQUOTA_SUBST_TRIBUTARIA", QStringLiteral("% S.T."), dinheiro},
        {"MVA_SUBST_TRIBUTARIA", QStringLiteral("MVA S.T."), dinheiro},
        {"REDUCAO_SUBST_TRIBUTARIA", QStringLiteral("% Red. S.T."), dinheiro},
        {"BASE_SUBST_TRIBUTARIA", QStringLiteral("Base S.T."), dinheiro},
        {"VALOR_SUBST_TRIBUTARIA", QStringLiteral("Valor S.T."), dinheiro},
        {"COMPLEMENTO", QStringLiteral("Complemento do Item da NF-e")},
        {"CLASSIFICACAO_FISCAL", QStringLiteral("NCM")},
    };
    // Amounts: a "." typed there is the decimal comma.
    g.decimais = {kColQuantidade, 8, 9, 10, kColValorDesconto};
    // Positions of the import (15 to 19), ICMS (21 to 23), IPI (25 to 27) and substitution (28 to
    // 32) figures. Those left out are the codes and texts at 20, 24, 33 and 34, the addition
    // numbers at 13 and 14, and the read-only total at 12.
    for (int c : {15, 16, 17, 18, 19, 21, 22, 23, 25, 26, 27, 28, 29, 30, 31, 32}) {
        g.decimais.insert(c);
    }
    // Receives the column the cursor is heading for and answers with the one to try instead; the
    // same number back means it may stop there. One call moves description to colour by a single
    // column (1 gives 2, 5 gives 6), so reaching the quantity from 1 takes repeated calls.
    g.salto = [janela, naturezaFixa](int c) {
        if (c >= kColDescricao && c <= kColCor) {
            return c + 1;  // description to colour are never typed: on to the quantity
        }
        if (c == kColNatureza && naturezaFixa) {
            // The casts keep every return of the lambda an int; an enum value in one of them would
            // give it conflicting return types and not compile.
            return static_cast<int>(kColInvoice);
        }
        if (c == kColTotal) {
            // The tab is looked at on each move, since it can be shown or hidden while the grid is
            // in use. Without it the cursor goes from 12 straight to 20, over all the import
            // columns.
            return janela->abaVisivel(Tfrmmov_nota_fiscal_venda::Aba::Importacao)
                       ? static_cast<int>(kColAdicao)
                       : static_cast<int>(kColSituacaoIcms);
        }
        return c;
    };
    for (int c : {static_cast<int>(kColEntrada), static_cast<int>(kColNatureza),
                  static_cast<int>(kColSituacaoIcms), static_cast<int>(kColSituacaoIpi),
                  static_cast<int>(kColNcm)}) {
        g.registro[c] = [janela, c] { abreCadastro(janela, c); };
    }
    // Only these three have a lookup. consultaCodigo treats whatever is neither ICMS nor IPI as
    // the NCM, so another column added here would write its code into CLASSIFICACAO_FISCAL.
    for (int c : {static_cast<int>(kColSituacaoIcms), static_cast<int>(kColSituacaoIpi),
                  static_cast<int>(kColNcm)}) {
        g.consulta[c] = [janela, c] { consultaCodigo(janela, c); };
    }
    g.pergunta_exclusao = [](db::ClientDataSet& linha) {
        return QStringLiteral("Desejas Realmente Excluir o Produto ") +
               linha.fieldByName("DESCRICAO_PRODUTO").asString() +
               QStringLiteral(" da Nota Fiscal ?");
    };
    return g;
}

// The keys the grid handles before the family's: Enter as Tab (on the quantity of the empty
// last line it leaves for the services or the carrier) and the left arrow's jumps back over
// the columns the right-hand moves skipped.
void liga_grade_produtos_nota(Tfrmmov_nota_fiscal_venda& janela) {
    JanelaGrade* j = &janela;
    ui::GradeItens& g = janela.grade(JanelaGrade::GradeProdutos);
    const bool naturezaFixa = naturezaSomenteLeitura();
    // familia takes a copy of the handler already installed before the new one replaces it, so the
    // family must have set its own first. Calling this function twice on one window would wrap the
    // handler twice. A true result means the key is used up; false lets the grid act on it.
    g.tecla = [j, naturezaFixa, familia = g.tecla](int k, Qt::KeyboardModifiers mods) {
        QTableView* t = j->tabela(JanelaGrade::GradeProdutos);
        const int coluna = t->currentIndex().column();
        db::ClientDataSet& it = j->nota().cdsit_nota_venda_produto;
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && mods == Qt::NoModifier) {
            const bool ultima = t->currentIndex().row() == t->model()->rowCount() - 1;
            // An empty description on the last line means no product was entered there, so Enter
            // on its quantity is read as the end of the product list rather than as a step to the
            // next cell.
            if (coluna == kColQuantidade && ultima &&
                it.fieldByName("DESCRICAO_PRODUTO").asString().isEmpty()) {
                if (j->abaVisivel(JanelaGrade::Aba::Servicos)) {
                    j->selecionaAba(JanelaGrade::Aba::Servicos);
                    j->tabela(JanelaGrade::GradeServicos)->setFocus();
                } else {
                    j->focaCampo(QStringLiteral("edttransportadora"));
                }
                return true;
            }
            // Enter is Tab: the next shown column, where the skipping rules apply; past the
            // last one the family's move to the next line.
            for (int c = coluna + 1; c < t->model()->columnCount(); ++c) {
                // Hidden columns are passed over here, before vaiParaColuna is called. From the
                // quantity (6) with the CFOP hidden, the first target tried is 8.
                if (!t->isColumnHidden(c)) {
                    j->grade(JanelaGrade::GradeProdutos).vaiParaColuna(c);
                    return true;
                }
            }
            // familia may hold no function, and calling an empty std::function throws, hence the
            // test before the call.
            return familia && familia(k, mods);
        }
        if (k == Qt::Key_Left && mods == Qt::NoModifier) {
            const QString natureza = naturezaCabecalho(*j);
            // CFOP codes beginning with 3 are entries from abroad. The test here is on the
            // header's nature, whereas g.salto goes by whether the import tab is visible.
            const bool importacao = natureza.startsWith(QLatin1Char('3'));
            const bool complementar =
                j->nota().cdsnota_fiscal_venda.fieldByName("FINALIDADE_EMISSAO_NFE").asString() ==
                QLatin1String("Complementar");
            // -1 stands for no jump; 0 cannot, because it is the entry column and a real
            // destination from the quantity.
            int destino = -1;
            if (coluna == kColQuantidade) {
                destino = kColEntrada;
            } else if (coluna == kColInvoice && naturezaFixa) {
                // Only a read-only CFOP is jumped over; when it can be typed, the arrow moves onto
                // it in the ordinary way.
                destino = kColQuantidade;
            } else if (coluna == kColAdicao || (coluna == kColSituacaoIcms && !importacao) ||
                       (coluna == kColAliquotaIcms && !importacao && !complementar)) {
                // From the addition number the jump clears the read-only total; from the ICMS code
                // it also clears the import columns, unless the invoice is an import. On a
                // Complementar invoice the ICMS rate keeps the plain step left.
                destino = kColValorDesconto;
            }
            if (destino >= 0) {
                j->grade(JanelaGrade::GradeProdutos).vaiParaColuna(destino);
            }
            return false;  // the grid's own step left follows
        }
        return familia && familia(k, mods);
    };

    // A new line: under the header, numbered by the family, with the customer's discount and the
    // header's first nature.
    db::ClientDataSet& it = janela.nota().cdsit_nota_venda_produto;
    // The earlier handler is copied into antes before being replaced and runs first, so the line
    // is already numbered and whatever is set below prevails over its values.
    it.onNewRecord = [j, antes = it.onNewRecord](db::ClientDataSet& linha) {
        if (antes) {
            antes(linha);
        }
        db::ClientDataSet& n = j->nota().cdsnota_fiscal_venda;
        linha.fieldByName("EMPRESA").setValue(empresa_atual);
        linha.fieldByName("CONVERSAO").setValue(1.0);
        // The customer's discount is copied only when the company setting is "2" and the value is
        // above zero: 5 gives 5 with the setting on and 0 with it off. A negative discount also
        // gives 0, never a surcharge.
        const double desconto = n.fieldByName("PERCENTUAL_DESCONTO_CLIENTE").asFloat();
        linha.fieldByName("PERCENTUAL_DESCONTO")
            .setValue(empresaGrade("USA_DESCONTO_CLIENTE_VENDA") == QLatin1String("2") &&
                              desconto > 0
                          ? arredonda_valor(desconto, 4)
                          : 0.0);
        // Taken from the header at the moment the line is created; this handler does not touch
        // existing lines when the header changes later. Where the CFOP column is read-only, this
        // is how the line gets its nature without typing.
        linha.fieldByName("NATUREZA_OPERACAO")
            .setValue(n.fieldByName("NATUREZA_OPERACAO_01").value());
        // The line's printed nature is kept only where the schema has the column.
        if (db::Field* f = linha.findField("DESCRICAO_NATUREZA_OPERACAO")) {
            f->setValue(n.fieldByName("DESCRICAO_NATUREZA_NOTA_01").value());
        }
    };
}

}  // namespace zx
