#include "app/ferramentas_menu.h"

#include "app/udm.h"
#include "app/usenha_prevencao.h"
#include "common/arquivos_processos.h"
#include "common/hash_registros.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/pacote_atualizacao.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <vector>

namespace zx {
namespace {

// The decree's NCM families, by the first four characters of the classification.
const char* const kProdutosDecreto1173 =
    R"sql(SELECT P.EMPRESA, P.CADASTRO FROM CAD_PRODUTO P WHERE P.EMPRESA = :EMPRESA AND P.CLASSIFICACAO_FISCAL IN (SELECT C.CADASTRO FROM CAD_CLASSIFICACAO_FISCAL C WHERE SUBSTRING(C.CADASTRO FROM 1 FOR 4) IN ('7321', '8214', '8414', '8415', '8418', '8421', '8422', '8424', '8443', '8450', '8451', '8452', '8467', '8471', '8473', '8479', '8504', '8508', '8509', '8510', '8515', '8516', '8517', '8518', '8519', '8521', '8522', '8523', '8525', '8527', '8528', '9006', '9010', '9018', '9019', '9020', '9032', '9504')) ORDER BY P.EMPRESA, P.CADASTRO)sql";

const char* const kAlteraProdutoDecreto1173 =
    R"sql( UPDATE CAD_PRODUTO SET               TRIBUTO_ICMS = :TRIBUTO,           ALIQUOTA_ICMS = :ALIQUOTA_ICMS   WHERE EMPRESA = :EMPRESA             AND CADASTRO = :PRODUTO         )sql";

const char* const kArquivosSuporte[] = {"winvnc_32.exe", "winvnc_XP.exe", "UltraVNC.ini",
                                        "suporte_online.exe"};
const QString kClienteSuporte = QStringLiteral("suporte_online.exe");

QString pasta_suporte_local() {
    return obtem_diretorio_programa() + QStringLiteral("/Suporte Online");
}

}  // namespace

void mnaltera_produtos_decreto1173Click() {
    mostra_mensagem(QStringList{
        QStringLiteral("Este procedimento irá alterar o CST do ICMS do Decreto 1173 aonde a linha"),
        QStringLiteral(
            "de produtos eletrônicos, eletroeletrônicos e eletrodomésticos, vão sair do"),
        QStringLiteral("regime de Substituição Tributária no estado de Santa Catarina."), QString(),
        QStringLiteral("ATENÇÃO! Antes de executar este procedimento grave um inventário dos "),
        QStringLiteral("produtos do Decreto 1173."), QString(),
        QStringLiteral("Para gerar o inventário basta acessar no menu do sistema o item 2.3.10 -"),
        QStringLiteral("Inventário Físico e Financeiro. Nesta tela você terá a opção de gerar "),
        QStringLiteral("inventário dos produtos do Decreto 1173.")}
                        .join(QLatin1Char('\r')));
    if (!mostra_confirmacao(QStringLiteral("Desejas realmente executar o procedimento de alteração "
                                           "do CST do ICMS do Decreto 1173?"))) {
        return;
    }
    inicia_barra_progresso(0, QStringLiteral("Alterando o CST dos Produtos."));
    try {
        std::vector<int> produtos;
        {
            db::Statement st(dm->Firebird, kProdutosDecreto1173);
            st.param("EMPRESA") = empresa_atual;
            st.execute();
            while (st.next()) {
                produtos.push_back(st.fieldByName("CADASTRO").asInteger());
            }
        }
        for (int produto : produtos) {
            // Each product is final before the next: a failure keeps the ones already done.
            // Its row hash follows the change in the same unit of work, or the till's checks
            // would take the product for one altered outside the system.
            registros_hash = {registro_hash(QStringLiteral("CAD_PRODUTO"),
                                            {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                                             {QStringLiteral("CADASTRO"), QString::number(produto)}})};
            db::Transaction& tx = dm->Firebird.defaultTransaction();
            tx.startIfNone();
            try {
                verifica_hash_registros(dm->Firebird);
                db::Statement st(dm->Firebird, kAlteraProdutoDecreto1173);
                st.param("TRIBUTO") = QStringLiteral("000");
                st.param("ALIQUOTA_ICMS") = QStringLiteral("17");
                st.param("EMPRESA") = empresa_atual;
                st.param("PRODUTO") = produto;
                st.execute();
                st.close();
                grava_hash_registros(dm->Firebird);
                tx.commit();
            } catch (...) {
                if (tx.active()) {
                    tx.rollback();
                }
                registros_hash.clear();
                throw;
            }
            registros_hash.clear();
            if (dm->trgeral.active()) {
                dm->trgeral.commitRetaining();
            }
        }
    } catch (...) {
        // The progress window does not stay open over the error the application shows.
        finaliza_barra_progresso();
        throw;
    }
    finaliza_barra_progresso();
    mostra_mensagem(QStringLiteral("Alteração Concluída com sucesso."));
}

QString endereco_pagina_suporte() {
    QSettings s(arquivoSeguranca(), QSettings::IniFormat);
    return s
        .value(QStringLiteral("Suporte/Endereco"),
               QStringLiteral("https://www.zentorix.com.br/suporte"))
        .toString();
}

Tfrmsuporte_online::Tfrmsuporte_online(QWidget* parent) : ui::Janela(parent) {
    setObjectName(QStringLiteral("frmsuporte_online"));
    setWindowTitle(QStringLiteral("Suporte Online"));
    setFixedSize(217, 95);
    btnCopiar_ = new QPushButton(QStringLiteral("Copiar"), this);
    btnCopiar_->setObjectName(QStringLiteral("btnCopiar"));
    btnCopiar_->setGeometry(16, 30, 89, 33);
    btnSuporte_ = new QPushButton(QStringLiteral("Suporte"), this);
    btnSuporte_->setObjectName(QStringLiteral("btnSuporte"));
    btnSuporte_->setGeometry(112, 30, 89, 33);
    connect(btnCopiar_, &QPushButton::clicked, this,
            [this] { executa([this] { btnCopiarClick(); }); });
    connect(btnSuporte_, &QPushButton::clicked, this,
            [this] { executa([this] { btnSuporteClick(); }); });
}

void Tfrmsuporte_online::btnCopiarClick() {
    inicia_barra_progresso(100, QStringLiteral("Atualizando arquivos do Suporte. Aguarde..."));
    const QString destino = pasta_suporte_local();
    QDir().mkpath(destino);
    if (!QFileInfo(destino).isDir()) {
        finaliza_barra_progresso();
        mostra_mensagem(QStringLiteral("O Sistema não Conseguiu criar o Diretório ") + destino +
                        QStringLiteral(". Verifique..."));
        return;
    }
    const QString origem = diretorio_servidor + QStringLiteral("/Upgrade/Suporte_Online");
    try {
        for (const char* arquivo : kArquivosSuporte) {
            const QString nome = QString::fromLatin1(arquivo);
            copia_arquivos_alterados(QStringLiteral("Arquivo"), nome, origem, 250, destino);
            // The client runs only with the vendor's signature: it travels with it.
            if (nome == kClienteSuporte) {
                copia_arquivos_alterados(QStringLiteral("Arquivo"), nome + kExtensaoAssinatura,
                                         origem, 250, destino);
            }
            avanca_barra_progresso(25);
        }
    } catch (const std::exception&) {
        finaliza_barra_progresso();
        mostra_mensagem(QStringLiteral("Erro ao atualizar os arquivos do suporte. Verifique..."));
        return;
    }
    finaliza_barra_progresso();
}

void Tfrmsuporte_online::btnSuporteClick() {
    const QFileInfo cliente(pasta_suporte_local() + QLatin1Char('/') + kClienteSuporte);
    // Only an executable file that the vendor signed is started, and it is not waited for: it
    // comes from a shared folder any station can write to.
    bool assinado = false;
    if (cliente.isFile() && cliente.isExecutable()) {
        const QString problema = problema_assinatura_guardada(cliente.absoluteFilePath());
        assinado = problema.isEmpty();
        if (!assinado) {
            grava_log_erro(QStringLiteral("Suporte Online: ") + cliente.absoluteFilePath() +
                           QStringLiteral(" não foi iniciado: ") + problema);
        }
    }
    if (assinado) {
        inicia_programa(cliente.absoluteFilePath(), {});
    } else if (abridor_pagina_suporte) {
        abridor_pagina_suporte(endereco_pagina_suporte());
    } else {
        QDesktopServices::openUrl(QUrl(endereco_pagina_suporte()));
    }
    close();
}

void mnacessa_suporte_onlineClick() {
    auto janela = std::make_unique<Tfrmsuporte_online>();
    janela->btnCopiarClick();
    if (espera_suporte_online) {
        espera_suporte_online(1000);
    } else {
        QEventLoop laco;
        QTimer::singleShot(1000, &laco, &QEventLoop::quit);
        laco.exec();
    }
    janela->btnSuporteClick();
}

}  // namespace zx
