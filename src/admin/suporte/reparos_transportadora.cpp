// The carriers' sheets: branch codes by city or by postcode range, and the invoices a carrier
// reports as delivered.

#include "admin/suporte/codigos_instalacao.h"
#include "admin/suporte/ferramentas_planilha.h"
#include "admin/suporte/planilha_reparo.h"
#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "app/sessao.h"
#include "common/planilha.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/value.h"

#include <QStringList>

#include <exception>

namespace zx::admin::suporte {
namespace reparos_transportadora {

// Passed to the spreadsheet tool by both imports; the import by postcode gives its progress bar a
// shorter caption.
const QString kImportandoRegistros = QStringLiteral("Importando registros. Aguarde...");

// Questions and menu titles both get the carrier's name here, so one installation code is worded
// the same way in all of them.
QString nome_transportadora(CodigoInstalacao codigo) {
    return nome_pessoa_instalacao(codigo, QStringLiteral("transportadora %1"));
}

// The complement ends the sentence and must bring its own question mark, as " por faixa de CEP?"
// does; left out, the question closes with a bare "?".
QString pergunta_filiais(CodigoInstalacao codigo,
                         const QString& complemento = QStringLiteral("?")) {
    return QStringLiteral("Deseja importar um arquivo com as siglas das filiais da ") +
           nome_transportadora(codigo) + complemento;
}

// The carrier's branch code as the sheet gives it; a code longer than the three characters the
// carriers use is refused with its cell named (the column would take it and spoil the lookups).
QString sigla_filial(const Planilha& p, int coluna, int linha) {
    // Trimmed before it is measured, so " ABC " counts as three characters and passes. A blank
    // cell comes back empty, which both imports take as a row to skip.
    const QString filial = p.celula(coluna, linha).trimmed();
    // "ABC" passes and "ABCD" throws. The exception leaves the import before its t.confirma().
    if (filial.size() > 3) {
        throw ErroCelula(linha, coluna, QStringLiteral("sigla da filial com mais de 3 caracteres"));
    }
    return filial;
}

// A postcode as the table keeps it: 8 digits (a number cell that lost its leading zero gets it
// back).
QString cep_celula(const Planilha& p, int coluna, int linha) {
    // Punctuation goes first: "01310-100" is read as 01310100.
    const QString digitos = extrai_somente_numeros(p.celula(coluna, linha));
    // A cell without a single digit is refused like one with nine or more, so callers must deal
    // with rows that may be blank before they ask for the postcode.
    if (digitos.isEmpty() || digitos.size() > 8) {
        throw ErroCelula(linha, coluna, QStringLiteral("CEP inválido"));
    }
    // The fixed width makes equal postcodes equal as text: 1310100 and "01310-100" both become
    // "01310100", which the search for an existing range depends on.
    return digitos.rightJustified(8, QLatin1Char('0'));
}

// SEQ counts within one carrier. With no rows MAX is null and COALESCE makes the result 1; with
// rows 1, 2 and 5 it is 6, so gaps are not filled. The aggregate returns one row even for an empty
// table, hence the direct [0][0]. Ask again for each insert, after the previous one has run
// through the same t, or two rows would get the same number.
db::Value proxima_seq(TransacaoReparo& t, int transportadora) {
    return t.seleciona(
        "SELECT COALESCE(MAX(SEQ), 0) + 1 FROM CAD_IT_PESSOA_TRANSP_FILIAIS WHERE CADASTRO = "
        ":CADASTRO",
        {{"CADASTRO", db::Value(transportadora)}})[0][0];
}

// Rows count from 0 in the code and from 1 on the user's screen: index 1, the first row of data,
// is "Linha 2 da planilha".
QString descricao_linha(int linha) {
    return QStringLiteral("Linha %1 da planilha").arg(linha + 1);
}

// ---- 2.6.11, 2.6.12, 2.6.14: branch codes by city and state -----------------------------------

struct FiliaisPorCidade {
    // Gives both the name in the question and the CADASTRO the rows are written under.
    CodigoInstalacao transportadora;
    // Columns count from 0 and differ from sheet to sheet, so each registered action gives its own
    // three.
    int coluna_cidade;
    int coluna_estado;
    int coluna_filial;
    // A city the carrier already has gets the sheet's code, counted apart (2.6.11, 2.6.14);
    // otherwise it is left as it is (2.6.12).
    bool atualiza;
};

// Nothing is written until the user has agreed and the carrier is found registered. Then each row
// goes through the same steps: read the code, find the city, see whether the carrier already has
// it, and insert, update or skip. The text returned by the callback is the result of the run.
void importa_filiais_cidade(Tfrmsuporte& janela, const FiliaisPorCidade& f) {
    if (!confirma_reparo(pergunta_filiais(f.transportadora))) {
        return;
    }
    const int transportadora = codigo_instalacao(f.transportadora);
    if (!transportadora_cadastrada(transportadora)) {
        return;
    }
    // The callback holds f and transportadora by reference, so it has to run before this function
    // returns.
    executa_ferramenta_planilha(
        janela, kFiltroPlanilhaXls, kImportandoRegistros,
        [&](const Planilha& p, TransacaoReparo& t) -> QString {
            inicia_barra_progresso(p.linhas, kImportandoRegistros);
            int importados = 0;
            int atualizados = 0;
            // The first row holds the sheet's titles.
            for (int linha = 1; linha < p.linhas; ++linha) {
                // Advanced ahead of the continue statements, so skipped rows move the bar too.
                avanca_barra_progresso(1);
                const QString nome = p.celula(f.coluna_cidade, linha).trimmed();
                // Read before the test for blanks, so a code that is too long stops the import
                // even on a row without a city.
                const QString filial = sigla_filial(p, f.coluna_filial, linha);
                // A row lacking the city or the code is passed over and enters neither count.
                if (nome.isEmpty() || filial.isEmpty()) {
                    continue;
                }
                // Upper case on both sides and TRIM on the stored side let "Campinas" and "sp"
                // find "CAMPINAS" and "SP". The state is needed because cities in different states
                // share names. If the city is registered twice, the order makes FIRST 1 take the
                // lowest CADASTRO on every run.
                const LinhasReparo cidade = t.seleciona(
                    R"sql(SELECT FIRST 1 CADASTRO FROM CAD_CIDADE WHERE UPPER(TRIM(NOME)) = UPPER(:NOME) AND UPPER(TRIM(ESTADO)) = UPPER(:ESTADO) ORDER BY CADASTRO)sql",
                    {{"NOME", db::Value(nome)},
                     {"ESTADO", db::Value(p.celula(f.coluna_estado, linha).trimmed())}});
                // Without a registered city there is no CIDADE to store, so the row is left out.
                if (cidade.empty()) {
                    continue;
                }
                const db::Value codigo_cidade = cidade[0][0];
                // Rows inserted earlier in this run count as well. If the sheet brings the same
                // new city twice, the first row inserts it and the second updates it or, without
                // atualiza, is ignored.
                const bool existe =
                    !t.seleciona(
                          R"sql(SELECT FIRST 1 SEQ FROM CAD_IT_PESSOA_TRANSP_FILIAIS WHERE CADASTRO = :CADASTRO AND CIDADE = :CIDADE)sql",
                          {{"CADASTRO", db::Value(transportadora)}, {"CIDADE", codigo_cidade}})
                         .empty();
                // The insert leaves the postcode columns out: a row from this import is found by
                // its city alone.
                if (!existe) {
                    t.executa(
                        R"sql(INSERT INTO CAD_IT_PESSOA_TRANSP_FILIAIS (CADASTRO, SEQ, CIDADE, FILIAL) VALUES (:CADASTRO, :SEQ, :CIDADE, :FILIAL))sql",
                        {{"CADASTRO", db::Value(transportadora)},
                         {"SEQ", proxima_seq(t, transportadora)},
                         {"CIDADE", codigo_cidade},
                         {"FILIAL", db::Value(filial)}},
                        descricao_linha(linha));
                    ++importados;
                } else if (f.atualiza) {
                    // The key is carrier and city, without SEQ, so if the pair has several rows
                    // they all take the new code.
                    t.executa(
                        R"sql(UPDATE CAD_IT_PESSOA_TRANSP_FILIAIS SET FILIAL = :FILIAL WHERE CADASTRO = :CADASTRO AND CIDADE = :CIDADE)sql",
                        {{"CADASTRO", db::Value(transportadora)},
                         {"CIDADE", codigo_cidade},
                         {"FILIAL", db::Value(filial)}},
                        descricao_linha(linha));
                    // Counts rows of the sheet, not rows of the table changed by the update.
                    ++atualizados;
                }
            }
            // Reached once, after the last row; an exception from any row skips it.
            t.confirma();
            // Without updates there is a single count to tell, so this mode picks between two
            // fixed sentences.
            if (!f.atualiza) {
                return importados == 0
                           ? QStringLiteral("Todos os registros já foram importados.")
                           : QStringLiteral("%1 registros foram importados com sucesso!")
                                 .arg(importados);
            }
            // Each sentence is added only when its count is above zero: 5 new and 2 updated give
            // two lines, and a run that changed nothing returns an empty text.
            QString texto;
            if (importados > 0) {
                texto =
                    QStringLiteral("%1 registros foram importados com sucesso.").arg(importados);
            }
            if (atualizados > 0) {
                texto += QStringLiteral("\n%1 registros foram atualizados com sucesso.")
                             .arg(atualizados);
            }
            return texto;
        });
}

// ---- 2.6.13: branch codes by postcode range ----------------------------------------------------

void importa_filiais_cep(Tfrmsuporte& janela) {
    // The import of 2.6.12 and the invoices of 2.6.15 use this same code, so all three act on one
    // carrier. Running this one after 2.6.12 removes the city rows that one wrote.
    const CodigoInstalacao codigo = CodigoInstalacao::TransportadoraFiliaisCidadeCep;
    if (!confirma_reparo(pergunta_filiais(codigo, QStringLiteral(" por faixa de CEP?")))) {
        return;
    }
    const int transportadora = codigo_instalacao(codigo);
    if (!transportadora_cadastrada(transportadora)) {
        return;
    }
    executa_ferramenta_planilha(
        janela, kFiltroPlanilhaXls, kImportandoRegistros,
        [&](const Planilha& p, TransacaoReparo& t) -> QString {
            inicia_barra_progresso(p.linhas, QStringLiteral("Importando registros"));
            // The sheet is the carrier's whole list.
            t.executa("DELETE FROM CAD_IT_PESSOA_TRANSP_FILIAIS WHERE CADASTRO = :CADASTRO",
                      {{"CADASTRO", db::Value(transportadora)}});
            // The carrier's old rows are already deleted here, so proxima_seq starts again and the
            // first range inserted gets SEQ 1.
            int importados = 0;
            for (int linha = 1; linha < p.linhas; ++linha) {
                avanca_barra_progresso(1);
                // The layout is fixed: 0 is the city, 1 the first postcode, 2 the last one and 3
                // the branch code.
                const QString filial = sigla_filial(p, 3, linha);
                // Tested before the postcodes are read, so a blank row at the end of the sheet is
                // skipped instead of failing in cep_celula.
                if (filial.isEmpty()) {
                    continue;
                }
                // From here on the row must have both ends of its range; a bad one throws and
                // stops the import at that cell.
                const QString inicial = cep_celula(p, 1, linha);
                const QString final_ = cep_celula(p, 2, linha);
                // As the table was emptied above, this finds ranges repeated inside the sheet: the
                // first row wins, even if the second has another branch code. Only identical ends
                // match, so 01000000 to 01999999 and 01500000 to 01600000 are both kept.
                const bool existe =
                    !t.seleciona(
                          R"sql(SELECT FIRST 1 SEQ FROM CAD_IT_PESSOA_TRANSP_FILIAIS WHERE CADASTRO = :CADASTRO AND CEP_INICIAL = :INICIAL AND CEP_FINAL = :FINAL)sql",
                          {{"CADASTRO", db::Value(transportadora)},
                           {"INICIAL", db::Value(inicial)},
                           {"FINAL", db::Value(final_)}})
                         .empty();
                if (existe) {
                    continue;
                }
                // A city not registered leaves the range without one.
                const QString nome = p.celula(0, linha).trimmed();
                // Searched by name alone, since no state is read from this sheet; among cities of
                // the same name the lowest CADASTRO is taken. A blank name skips the query.
                const LinhasReparo cidade =
                    nome.isEmpty()
                        ? LinhasReparo{}
                        : t.seleciona(
                              R"sql(SELECT FIRST 1 CADASTRO FROM CAD_CIDADE WHERE UPPER(TRIM(NOME)) = UPPER(:NOME) ORDER BY CADASTRO)sql",
                              {{"NOME", db::Value(nome)}});
                // The city is optional in these rows: when none was found an empty db::Value goes
                // into CIDADE, and the range still carries the branch code.
                t.executa(
                    R"sql(INSERT INTO CAD_IT_PESSOA_TRANSP_FILIAIS (CADASTRO, SEQ, CIDADE, FILIAL, CEP_INICIAL, CEP_FINAL) VALUES (:CADASTRO, :SEQ, :CIDADE, :FILIAL, :INICIAL, :FINAL))sql",
                    {{"CADASTRO", db::Value(transportadora)},
                     {"SEQ", proxima_seq(t, transportadora)},
                     {"CIDADE", cidade.empty() ? db::Value() : cidade[0][0]},
                     {"FILIAL", db::Value(filial)},
                     {"INICIAL", db::Value(inicial)},
                     {"FINAL", db::Value(final_)}},
                    descricao_linha(linha));
                ++importados;
            }
            // Comes after both the delete and the inserts, so the old list is given up only once
            // every row of the new one has been accepted.
            t.confirma();
            return importados == 0 ? QStringLiteral("Todos os registros já foram importados.")
                                   : QStringLiteral("%1 registros foram importados com sucesso!")
                                         .arg(importados);
        });
}

// ---- 2.6.15: invoices the carrier delivered -----------------------------------------------------

void baixa_notas_entregues(Tfrmsuporte& janela) {
    // Each row with a delivery date is matched to a sales invoice by company, series and number;
    // the invoice is marked as delivered and then noted in the output file.
    if (!confirma_reparo(
            QStringLiteral(
                "Deseja realmente atualizar a o status de NFe entregues aos clientes pela ") +
            nome_transportadora(CodigoInstalacao::TransportadoraFiliaisCidadeCep) +
            QLatin1Char('?'))) {
        return;
    }
    // The series is not read from the sheet: this one code holds for all rows and, with
    // empresa_atual and the number in the sheet, identifies the invoice.
    const int serie = codigo_instalacao(CodigoInstalacao::SerieNotaEntregaTransportadora);
    executa_ferramenta_arquivo_site(
        janela, QStringLiteral("notas_para_verificar_entrega.txt"),
        [&](const Planilha& p, TransacaoReparo& t, ArquivoSite& arquivo) -> QString {
            for (int linha = 1; linha < p.linhas; ++linha) {
                // The quotes go before the trim, so blanks that stood inside them are cut as well.
                // An empty date means the carrier has not reported delivery, and the row is passed
                // over.
                const QString entrega = remove_aspas_simples(p.celula(6, linha)).trimmed();
                if (entrega.isEmpty()) {
                    continue;
                }
                bool ok = false;
                // toInt returns 0 for text such as "12A", so ok is what tells a failed reading
                // from a number. Rows without a delivery date never get here, and their number may
                // be anything.
                const int numero = remove_aspas_simples(p.celula(2, linha)).trimmed().toInt(&ok);
                if (!ok) {
                    throw ErroCelula(linha, 2);
                }
                // Neither a return invoice nor one marked as returned is ever delivered.
                const LinhasReparo nota = t.seleciona(
                    R"sql(SELECT FIRST 1 SERIE, NUMERO, ENTREGUE_CLIENTE FROM MOV_NOTA_FISCAL_VENDA
    WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO
      AND FINALIDADE_EMISSAO_NFE IS DISTINCT FROM 'Devolução'
      AND DEVOLVIDO IS DISTINCT FROM '2')sql",
                    {{"EMPRESA", db::Value(empresa_atual)},
                     {"SERIE", db::Value(serie)},
                     {"NUMERO", db::Value(numero)}});
                // An invoice already at "2" is left alone, so reading the same sheet again neither
                // changes its date nor lists it twice. In the query, IS DISTINCT FROM keeps
                // invoices with a null in those columns, which <> would drop.
                if (nota.empty() || nota[0][2].asString() == QLatin1String("2")) {
                    continue;
                }
                // The parts of the date start at characters 0, 3 and 6, as in "05/03/2024". It is
                // read after the search, so a bad date stops the run only for an invoice that
                // would be marked.
                const std::optional<QDate> data = data_por_posicoes(entrega, 0, 3, 6);
                if (!data) {
                    throw ErroCelula(linha, 6, QStringLiteral("data inválida"));
                }
                marca_nota_entregue_cliente(t, db::Value(empresa_atual), db::Value(serie),
                                            db::Value(numero), *data);
                // Written after the marking, so the file lists only invoices handled in this run,
                // not those skipped above.
                arquivo.linha({QString::number(serie), QString::number(numero)});
            }
            return QStringLiteral(
                "Notas entregues para os clientes atualizadas com sucesso. Verifique.");
        });
}

// The name is fetched on each call instead of being kept. The pieces arrive as plain char literals
// and go through fromUtf8 so that accented letters survive.
QString titulo(const char* prefixo, CodigoInstalacao codigo, const char* sufixo = "") {
    return QString::fromUtf8(prefixo) + nome_transportadora(codigo) + QString::fromUtf8(sufixo);
}

}  // namespace reparos_transportadora

// The code must stay equal to the one registered for N261011, or the menu would name one carrier
// and the import would fill another. The same holds for the other titles here.
QString titulo_importa_filiais_transportadora() {
    return reparos_transportadora::titulo("2.6.11 - Importar siglas das filiais da ",
                                          CodigoInstalacao::TransportadoraFiliaisCidade);
}

// Names the same carrier as 2.6.13 and 2.6.15; the suffixes of those two tell the actions apart.
QString titulo_filiais_cidade() {
    return reparos_transportadora::titulo("2.6.12 - Importar siglas das filiais da ",
                                          CodigoInstalacao::TransportadoraFiliaisCidadeCep);
}

QString titulo_filiais_cep() {
    return reparos_transportadora::titulo("2.6.13 - Importar siglas das filiais da ",
                                          CodigoInstalacao::TransportadoraFiliaisCidadeCep,
                                          " (Faixa de CEP)...");
}

// This carrier has an installation code of its own, apart from the one of 2.6.11, though both
// actions update existing cities.
QString titulo_filiais_atualiza() {
    return reparos_transportadora::titulo("2.6.14 - Importar siglas das filiais da ",
                                          CodigoInstalacao::TransportadoraFiliaisAtualiza);
}

QString titulo_notas_entregues_transportadora() {
    return reparos_transportadora::titulo("2.6.15 - Baixar notas entregues pela ",
                                          CodigoInstalacao::TransportadoraFiliaisCidadeCep,
                                          " por arquivo...");
}

// Three of the five actions share importa_filiais_cidade and differ only in the carrier, the
// columns and whether existing cities are updated.
void registra_reparos_transportadora() {
    using reparos_transportadora::FiliaisPorCidade;
    using reparos_transportadora::importa_filiais_cidade;
    using C = CodigoInstalacao;
    // City, state and code are the first three columns, in that order.
    registra_reparo(QStringLiteral("N261011"), [](Tfrmsuporte& j) {
        importa_filiais_cidade(j, FiliaisPorCidade{C::TransportadoraFiliaisCidade, 0, 1, 2, true});
    });
    // City in column 0, state in 4, code in 7. With false, cities the carrier already has keep
    // their code.
    registra_reparo(QStringLiteral("N261012"), [](Tfrmsuporte& j) {
        importa_filiais_cidade(j,
                               FiliaisPorCidade{C::TransportadoraFiliaisCidadeCep, 0, 4, 7, false});
    });
    // Needs no lambda: the function takes just the window, as a registered action does.
    registra_reparo(QStringLiteral("N261013"), reparos_transportadora::importa_filiais_cep);
    // In this sheet the code (2) comes before the city (4) and the state (5).
    registra_reparo(QStringLiteral("N261014"), [](Tfrmsuporte& j) {
        importa_filiais_cidade(j,
                               FiliaisPorCidade{C::TransportadoraFiliaisAtualiza, 4, 5, 2, true});
    });
    registra_reparo(QStringLiteral("N261015"), reparos_transportadora::baixa_notas_entregues);
}

}  // namespace zx::admin::suporte
