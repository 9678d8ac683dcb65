// 2.3.1 to 2.3.3: CNPJ/CPF, telephone masks and capital letters of persons

#include "admin/suporte/reparos_pessoa.h"

#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "app/udm.h"
#include "common/cnpj_cpf.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zx {

// Lays telephones out in a fixed mask and runs three confirmed bulk repairs over the registered
// persons: tax numbers, telephones and capital letters. The first two hand a per-row change to
// percorre_pessoas, which walks the form's cdspessoa and applies one row at a time. The capitals
// repair bypasses that dataset: it reads and updates by SQL inside a single TransacaoReparo,
// covering persons and then sales invoices. registra_reparos_pessoa binds the three to their
// names.
QString formata_telefone_mascara(const QString& texto) {
    const QString d = extrai_somente_numeros(texto);
    // Positions count from 1 and include both ends, so p(3, 5) is d.mid(2, 3), the third to fifth
    // digits.
    const auto p = [&d](int de, int ate) { return d.mid(de - 1, ate - de + 1); };
    switch (d.size()) {
        // Even with no digits the result is 15 characters long, as in the other masked cases;
        // blanks stand in for what is missing, so an empty column ends up holding the blank mask
        // rather than an empty text.
        case 0:
            return QStringLiteral("(   )     -    ");
        case 7:
            return QStringLiteral("(   )  ") + p(1, 3) + u'-' + p(4, 7);
        case 8:
            return QStringLiteral("(   ) ") + p(1, 4) + u'-' + p(5, 8);
        case 9:
            return QStringLiteral("(0") + p(1, 2) + QStringLiteral(")  ") + p(3, 5) + u'-' +
                   p(6, 9);
        case 10:
            // Ten digits are read in two ways. 4733221100 has a two-digit area code and gains a
            // zero: "(047) 3322-1100". 0473322110 already carries the zero, leaving a seven-digit
            // number: "(047)  332-2110". The second reading also keeps the mask stable, because
            // the nine digits 473322110 are masked with an added zero and come back as ten on the
            // next run.
            if (d[0] != u'0') {
                return QStringLiteral("(0") + p(1, 2) + QStringLiteral(") ") + p(3, 6) + u'-' +
                       p(7, 10);
            }
            return u'(' + p(1, 3) + QStringLiteral(")  ") + p(4, 6) + u'-' + p(7, 10);
        case 11:
            return u'(' + p(1, 3) + QStringLiteral(") ") + p(4, 7) + u'-' + p(8, 11);
        // Fewer than 7 digits, or more than 11, give back the original text with its punctuation,
        // not the extracted digits.
        default:
            return texto;
    }
}

namespace admin::suporte {
namespace reparos_pessoa {

// Every person in code order, one transaction each (a refused person loses only its own change).
void percorre_pessoas(Tfrmsuporte& janela, const std::function<void(db::ClientDataSet&)>& altera) {
    db::ClientDataSet& pessoa = janela.cdspessoa;
    // An already open dataset is closed first, so the walk starts from a fresh opening; it is
    // closed again at the end.
    if (pessoa.active()) {
        pessoa.close();
    }
    pessoa.open();
    pessoa.last();
    {
        BarraReparo barra(pessoa.recordCount());
        pessoa.first();
        while (!pessoa.eof()) {
            // The callback must post whatever it edits before returning, since the row is applied
            // right after it. It must also leave the cursor where it is: this loop alone moves it.
            altera(pessoa);
            aplica_linha({&pessoa});
            barra.passo();
            pessoa.next();
        }
    }
    pessoa.close();
}

void atualiza_cnpj_cpf(Tfrmsuporte& janela) {
    if (!confirma_reparo(QStringLiteral(
            "Essa Rotina irá Validar o CNPJ/CPF de Todas as Pessoas e Alterar a Mascará "
            "do Campo.\n\nDeseja Realmente Executar a Rotina ?"))) {
        return;
    }
    percorre_pessoas(janela, [](db::ClientDataSet& pessoa) {
        db::Field& campo = pessoa.fieldByName("CNPJ_CPF");
        const QString numero = campo.asString().trimmed();
        // A blank number is neither changed nor logged.
        if (numero.isEmpty()) {
            return;
        }
        // On success the formatted number is taken from the global texto_retorno, so it has to be
        // read before anything else can overwrite it.
        if (valida_formata_cpf_cnpj(numero)) {
            // The comparison uses the stored text, not the trimmed one, so a number with the right
            // mask but stray blanks around it is still rewritten.
            if (texto_retorno != campo.asString()) {
                pessoa.edit();
                campo.setAsString(texto_retorno);
                pessoa.post();
            }
            return;
        }
        // A wrong check digit is kept for someone to correct: only the log tells who.
        grava_log_erro(
            QStringLiteral("Atualização do CNPJ/CPF: a pessoa %1 tem o CNPJ/CPF inválido \"%2\"; "
                           "mantido como está.")
                .arg(pessoa.fieldByName("CADASTRO").asInteger())
                .arg(numero));
    });
    mostra_mensagem(QStringLiteral("Atualização do CNPJ/CPF Concluído. Verifique..."));
}

void atualiza_mascara_telefone(Tfrmsuporte& janela) {
    if (!confirma_reparo(QStringLiteral(
            "Essa Rotina irá Alterar a Máscara dos Campos Telefone para o Formato com 15 "
            "Dígitos. (DDD)XXXXX-XXXX\n\nDeseja Realmente Executar a Rotina ?"))) {
        return;
    }
    percorre_pessoas(janela, [](db::ClientDataSet& pessoa) {
        for (const char* nome : {"FONE_01", "FONE_02", "FAX", "CELULAR"}) {
            db::Field& campo = pessoa.fieldByName(nome);
            const QString mascara = formata_telefone_mascara(campo.asString());
            if (campo.isNull() || mascara != campo.asString()) {
                // The first column that differs opens the edit and the later ones join it, so four
                // changed telephones make one post. A person whose masks all match never enters
                // edit state.
                if (pessoa.state() != db::ClientDataSet::State::Edit) {
                    pessoa.edit();
                }
                campo.setAsString(mascara);
            }
        }
        if (pessoa.state() == db::ClientDataSet::State::Edit) {
            pessoa.post();
        }
    });
    mostra_mensagem(QStringLiteral("Atualização do Fone Concluído. Verifique..."));
}

// Capitals of the text columns from `primeira` on; false when the row already holds them
// (a null text counts as a change: it is written back empty).
bool maiusculas(const std::vector<db::Value>& linha, std::size_t primeira,
                std::vector<std::pair<std::string, db::Value>>& parametros,
                const std::vector<std::string>& nomes) {
    bool mudou = false;
    for (std::size_t i = primeira; i < linha.size(); ++i) {
        const QString novo = converte_maiusculas(linha[i].asString());
        mudou = mudou || linha[i].isNull() || novo != linha[i].asString();
        // Every column is added, changed or not, because the UPDATE sets them all. Names pair by
        // position: with primeira = 3, linha[3] takes nomes[0].
        parametros.emplace_back(nomes[i - primeira], db::Value(novo));
    }
    return mudou;
}

void atualiza_nomes_maiusculas(Tfrmsuporte&) {
    if (!confirma_reparo(
            QStringLiteral("Atualizar os Nomes dos Clientes para Letras Maiúsculas?"))) {
        return;
    }
    {
        BarraReparo barra(0, QStringLiteral("Atualizando o Cadastro de Pessoas."));
        // Persons and invoices share this one transaction, confirmed only after both loops, unlike
        // the row-by-row walk of the other repairs.
        TransacaoReparo transacao;
        // The order must match the text columns of the SELECT below; a swap would write one
        // column's text into another.
        const std::vector<std::string> campos_pessoa = {
            "NOME", "FANTASIA", "ENDERECO", "NUMERO_ENDERECO", "BAIRRO", "COMPLEMENTO"};
        for (
            const auto& linha : transacao.seleciona(
                R"sql(SELECT CADASTRO, NOME, FANTASIA, ENDERECO, NUMERO_ENDERECO, BAIRRO, COMPLEMENTO FROM CAD_PESSOA ORDER BY CADASTRO)sql")) {
            std::vector<std::pair<std::string, db::Value>> parametros = {{"CADASTRO", linha[0]}};
            if (maiusculas(linha, 1, parametros, campos_pessoa)) {
                transacao.executa(
                    R"sql(UPDATE CAD_PESSOA SET NOME = :NOME, FANTASIA = :FANTASIA, ENDERECO = :ENDERECO, NUMERO_ENDERECO = :NUMERO_ENDERECO, BAIRRO = :BAIRRO, COMPLEMENTO = :COMPLEMENTO WHERE CADASTRO = :CADASTRO)sql",
                    parametros, QStringLiteral("Pessoa %1").arg(linha[0].asInteger()));
            }
        }
        avanca_barra_progresso(0, QStringLiteral("Atualizando as Notas Fiscais."));
        const std::vector<std::string> campos_nota = {"NOME_CLIENTE", "ENDERECO_CLIENTE",
                                                      "NUMERO_ENDERECO_CLIENTE", "BAIRRO_CLIENTE",
                                                      "COMPLEMENTO"};
        for (
            const auto& linha : transacao.seleciona(
                R"sql(SELECT EMPRESA, SERIE, NUMERO, NOME_CLIENTE, ENDERECO_CLIENTE, NUMERO_ENDERECO_CLIENTE, BAIRRO_CLIENTE, COMPLEMENTO FROM MOV_NOTA_FISCAL_VENDA ORDER BY EMPRESA, SERIE, NUMERO)sql")) {
            // Three key columns come first here, hence the 3 passed to maiusculas, against 1 for
            // persons.
            std::vector<std::pair<std::string, db::Value>> parametros = {
                {"EMPRESA", linha[0]}, {"SERIE", linha[1]}, {"NUMERO", linha[2]}};
            // Rows already in capitals stop here, so protege and the UPDATE see only invoices that
            // change.
            if (!maiusculas(linha, 3, parametros, campos_nota)) {
                continue;
            }
            transacao.protege(QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
                              {{QStringLiteral("EMPRESA"), linha[0].asString()},
                               {QStringLiteral("SERIE"), linha[1].asString()},
                               {QStringLiteral("NUMERO"), linha[2].asString()}});
            transacao.executa(
                R"sql(UPDATE MOV_NOTA_FISCAL_VENDA SET NOME_CLIENTE = :NOME_CLIENTE, ENDERECO_CLIENTE = :ENDERECO_CLIENTE, NUMERO_ENDERECO_CLIENTE = :NUMERO_ENDERECO_CLIENTE, BAIRRO_CLIENTE = :BAIRRO_CLIENTE, COMPLEMENTO = :COMPLEMENTO WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO)sql",
                parametros,
                QStringLiteral("Nota Fiscal de Venda %1/%2 da empresa %3")
                    .arg(linha[1].asString(), linha[2].asString(), linha[0].asString()));
        }
        transacao.confirma();
    }
    mostra_mensagem(QStringLiteral("Atualização Concluída com sucesso."));
}

}  // namespace reparos_pessoa

void registra_reparos_pessoa() {
    registra_reparo(QStringLiteral("N24AtualizaCNPJCPFdaPessoa1"),
                    reparos_pessoa::atualiza_cnpj_cpf);
    registra_reparo(QStringLiteral("N26AtualizaMscaradosCamposdoTipoTelefonedaPessoa1"),
                    reparos_pessoa::atualiza_mascara_telefone);
    registra_reparo(
        QStringLiteral("N233AtualizarNomesdosClientesimportadosdositeparaletrasmaisculas1"),
        reparos_pessoa::atualiza_nomes_maiusculas);
}

}  // namespace admin::suporte
}  // namespace zx
