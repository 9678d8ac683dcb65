#include "admin/suporte/ferramentas_planilha.h"

#include "admin/suporte/planilha_reparo.h"
#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "common/mensagens.h"
#include "common/planilha.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/value.h"
#include "platform/ui/message_driver.h"

#include <exception>

namespace zx::admin::suporte {

QString nome_pessoa_registrada(int codigo) {
    const LinhasReparo l =
        le_linhas_reparo(nullptr, "SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO",
                         {{"CADASTRO", db::Value(codigo)}});
    return l.empty() ? QString() : l[0][0].asString().trimmed();
}

QString nome_pessoa_instalacao(CodigoInstalacao codigo, const QString& sem_cadastro) {
    int cadastro = 0;
    try {
        cadastro = codigo_instalacao(codigo);
    } catch (const std::exception&) {
        return sem_cadastro.contains(QLatin1String("%1"))
                   ? sem_cadastro.arg(codigo_instalacao_texto(codigo))
                   : sem_cadastro;
    }
    const QString nome = nome_pessoa_registrada(cadastro);
    if (!nome.isEmpty()) {
        return nome;
    }
    return sem_cadastro.contains(QLatin1String("%1")) ? sem_cadastro.arg(cadastro) : sem_cadastro;
}

bool transportadora_cadastrada(int codigo) {
    if (!nome_pessoa_registrada(codigo).isEmpty()) {
        return true;
    }
    mostra_mensagem(
        QStringLiteral("A transportadora %1 não está cadastrada. Verifique...").arg(codigo));
    return false;
}

void executa_ferramenta_planilha(
    Tfrmsuporte& janela, const QString& filtro, const QString& texto,
    const std::function<QString(const Planilha&, TransacaoReparo&)>& corpo) {
    const QString arquivo = ui::messageDriver().chooseFile(filtro);
    if (arquivo.isEmpty()) {
        return;
    }
    QString mensagem;
    {
        BarraReparo barra(0, texto);
        if (!carrega_planilha_grade(janela.StringGrid1(), arquivo)) {
            return;
        }
        TransacaoReparo transacao;
        try {
            mensagem = corpo(planilha_da_grade(janela.StringGrid1()), transacao);
        } catch (const ErroCelula& e) {
            // The transaction goes back whole as it leaves scope.
            mensagem = e.mensagem();
        }
    }
    if (!mensagem.isEmpty()) {
        mostra_mensagem(mensagem);
    }
}

void executa_ferramenta_arquivo_site(
    Tfrmsuporte& janela, const QString& nome_arquivo,
    const std::function<QString(const Planilha&, TransacaoReparo&, ArquivoSite&)>& corpo) {
    executa_ferramenta_planilha(janela, kFiltroPlanilhaCsv, kAbrindoArquivo,
                                [&](const Planilha& p, TransacaoReparo& t) {
                                    pasta_arquivos_site();
                                    ArquivoSite arquivo(nome_arquivo);
                                    const QString mensagem = corpo(p, t, arquivo);
                                    arquivo.grava();
                                    t.confirma();
                                    return mensagem;
                                });
}

void marca_nota_entregue_cliente(TransacaoReparo& transacao, const db::Value& empresa,
                                 const db::Value& serie, const db::Value& numero,
                                 const QDate& entrega) {
    transacao.protege(QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
                      {{QStringLiteral("EMPRESA"), empresa.asString()},
                       {QStringLiteral("SERIE"), serie.asString()},
                       {QStringLiteral("NUMERO"), numero.asString()}});
    transacao.executa(
        R"sql(UPDATE MOV_NOTA_FISCAL_VENDA SET ENTREGUE_CLIENTE = '2', DATA_ENTREGUE_CLIENTE = :DATA, DATA_ALTERACAO_ENTREGA = :HOJE WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO)sql",
        {{"DATA", db::Value(entrega)},
         {"HOJE", db::Value(relogio().date())},
         {"EMPRESA", empresa},
         {"SERIE", serie},
         {"NUMERO", numero}},
        QStringLiteral("Nota Fiscal %1/%2").arg(serie.asString(), numero.asString()));
}

std::optional<QDate> data_por_posicoes(const QString& texto, int dia, int mes, int ano) {
    const auto parte = [&texto](int inicio, int tamanho) -> int {
        const QString s = texto.mid(inicio, tamanho);
        if (s.size() != tamanho) {
            return -1;
        }
        for (const QChar c : s) {
            if (!c.isDigit() || c.unicode() > 127) {
                return -1;
            }
        }
        return s.toInt();
    };
    const QDate data(parte(ano, 4), parte(mes, 2), parte(dia, 2));
    if (!data.isValid() || data.year() < 1) {
        return std::nullopt;
    }
    return data;
}

int condicao_pagamento_parcelas(db::Transaction* transacao, int parcelas) {
    const LinhasReparo l = le_linhas_reparo(
        transacao,
        R"sql(SELECT MIN(C.CADASTRO) FROM CAD_CONDICAO_PAGAMENTO C
    WHERE C.EMPRESA = :EMPRESA
      AND (SELECT MAX(I.SEQ) FROM CAD_IT_CONDICAO_PAGAMENTO I WHERE I.EMPRESA = C.EMPRESA AND I.CONDICAO_PAGAMENTO = C.CADASTRO) = :PARCELAS)sql",
        {{"EMPRESA", db::Value(empresa_atual)}, {"PARCELAS", db::Value(parcelas)}});
    return l.empty() || l[0][0].isNull() ? 0 : l[0][0].asInteger();
}

}  // namespace zx::admin::suporte
